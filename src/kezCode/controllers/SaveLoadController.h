#pragma once
// The saved game: every field that outlives one run of the app, under a key made of a prefix
// and the field's exact name, in one named store of the platform.
//
// Group 1 is the global state of KezMain ("stored_") and the player records of PlayerInfo
// ("stored_Player_"), group 2 the pet's simulation state of Kezmind ("stored_Kez_") and its
// mood values of BaseBrain ("stored_Kez_Brain_"). A save of the whole game is one transaction,
// so the store always holds one moment of the game. A load takes a key only when it is present
// and its value has the field's type and shape and names only things that exist; anything else
// leaves the field as it is. Inventory lists are filled in place, so whoever holds one keeps
// the live list.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "KezTypes.h"
#include "platform/KeyValueStore.h"
#include "platform/StoreValue.h"

namespace display {
class DisplayObject;
}

class SaveLoadController {
public:
    enum class Group { Global, Player, Pet, Brain };

    // One saved field: its key, its group, how its value is written and how a stored value is
    // checked and taken. `write` gives nothing when the value cannot be written now (the stored
    // one then stays); `read` refuses (false) a value it does not take.
    struct SavedKey {
        std::string key;
        Group group;
        bool playerLevel;  // outlives every pet: loaded before a new game in a fresh process
        std::function<std::optional<platform::StoreValue>()> write;
        std::function<bool(const platform::StoreValue&)> read;
    };

    // The 150 keys, in the order they are written and read.
    static const std::vector<SavedKey>& keys();
    // The same keys as a set: the only rows a load ever reads from the file.
    static const std::set<std::string, std::less<>>& keySet();
    static std::string prefixOf(Group group);

    // The handle of the store as last opened.
    std::shared_ptr<platform::KeyValueStore> Kez_SO;

    // Writes both groups in one transaction. False when the store could not be written: the
    // previous save is then intact and the next save writes everything again.
    bool saveSO();
    void loadSO();
    // Opens the store for single-key reads and returns it.
    platform::KeyValueStore& getSO();

    // What the start-up found in the file.
    struct StartUpRead {
        // False when a file is there that could not be read (busy, not a file, an I/O
        // error): nothing may then be written over it.
        bool readable = true;
        platform::KeyValueStore::Failure failure = platform::KeyValueStore::Failure::None;
        // Where a damaged file was moved (or copied), when one was.
        std::optional<std::filesystem::path> setAside;
        // How many of the game's keys could be read.
        size_t kept = 0;
        // Written by a newer version of the game: nothing may be written over it.
        bool newer = false;
        // Its table is of another shape and is rebuilt by the first save.
        bool reshaped = false;
        // A pet was born in this save (its birth date is stored, or its game screen was
        // shown): a continuing game even when "stored_newGame" cannot be read.
        bool holdsGame = false;
    };
    // Reads the store once for the start-up and keeps it: every loadKey and load of this
    // controller then reads from that one reading, until releaseStore.
    StartUpRead openForStartUp(int busyTimeoutMs);
    void releaseStore();

    bool saveKezData();
    void loadKezData();
    bool saveMIVStats();
    void loadMIVStats();

    // Only the fields that belong to the player rather than the pet (settings, tutorial
    // choices, rating flags, capture counter, high scores, achievements and names). A new game
    // in a fresh process takes these first, so its first save keeps what the player had.
    void loadPlayerRecords();

    // Reads one key of the table through its check; true when the field took the value.
    bool loadKey(const std::string& key);

    // Puts the state back to a new pet's and writes both groups in one transaction. "died"
    // keeps the wallet and the player records, "wipe" restarts the wallet at 1500 and empties
    // the achievements and the names. Any other mode is refused (false, nothing changed).
    bool resetKezSO(const std::string& mode);

    // How many present values the last load refused (left their field as it was).
    static size_t lastRefusedCount();
    // Whether the last write reached the store, and what went wrong when it did not.
    static bool lastSaveSucceeded();
    static const std::string& lastSaveError();
    static platform::KeyValueStore::Failure lastSaveFailure();
    // Told after every save whether it reached the file (the game tells the player).
    static void setSaveListener(std::function<void(bool ok)> listener);
    // Gives the imported picture's PNG bytes ahead of the next save, encoded off the game
    // thread, so that no save waits for an encoder.
    static void encodePictureAhead(const std::shared_ptr<display::DisplayObject>& picture);

private:
    bool write(const std::function<bool(const SavedKey&)>& which);
    void read(const std::function<bool(const SavedKey&)>& which);
    bool held_ = false;  // Kez_SO is the start-up's reading
};
