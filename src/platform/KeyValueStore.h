#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/StoreValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The saved game: a named key-value store kept in one SQLite file in the preference folder.
// Opening never fails outright: a missing file is an empty store, a file that is not one of
// ours is moved aside (kept, never overwritten) and the store starts empty. Values set are
// seen by `get` at once and reach the file only with `flush`, all in one transaction.
class KeyValueStore {
public:
    enum class Mode {
        ReadWrite,  // creates the folder and the file on the first flush
        ReadOnly,   // single-key reads; creates nothing and writes nothing
    };

    // Why the file could not be read or written, in a form the game can put in plain words.
    enum class Failure {
        None,
        Busy,      // another connection holds the file's lock
        Full,      // no room left on the disk, or the process may not grow the file
        ReadOnly,  // the file or its folder cannot be written
        NotAFile,  // a folder, a link or something else stands at the file's path
        NoFolder,  // the platform gives no preference folder
        Newer,     // the file was written by a newer version of the game
        Other,     // an I/O error or anything else
    };

    struct Options {
        // When set, only these keys are read from the file; other rows are never loaded, so a
        // huge row nobody asks for costs nothing. An empty set reads no value at all (a store
        // opened only to write). Values of other keys may still be set and flushed.
        const std::set<std::string, std::less<>>* only = nullptr;
        // How long an open or a flush waits for another connection's lock.
        int busyTimeoutMs = 250;
    };

    // The name used when the build's store name is empty or unsafe as a file name.
    static constexpr const char* FALLBACK_NAME = "miv_save";
    static constexpr size_t MAX_NAME_LENGTH = 128;

    // Letters, digits, '_', '-' and '.', not starting with a dot, 1 to MAX_NAME_LENGTH long.
    static bool isSafeName(std::string_view name);
    // The name itself when it is safe, else FALLBACK_NAME.
    static std::string checkedName(std::string_view name);
    // The file that holds the store of that name in the current preference folder.
    static std::filesystem::path pathFor(std::string_view name);

    explicit KeyValueStore(std::string_view name, Mode mode = Mode::ReadWrite);
    KeyValueStore(std::string_view name, Mode mode, Options options);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // A stored null counts as present; an absent key or a value that cannot be read does not.
    bool has(const std::string& key) const;
    std::optional<StoreValue> get(const std::string& key) const;
    // Every key that has a readable value, in key order.
    std::vector<std::string> keys() const;

    // Buffers the value until the next flush. Refused (false) in a read-only store and for a
    // value too deep or too large to be stored.
    bool set(const std::string& key, const StoreValue& value);

    // Writes everything set since the last successful flush in one transaction. False when it
    // could not: nothing of it is then in the file, and it all stays pending for the next try.
    bool flush();
    size_t pendingCount() const { return pendingCount_; }

    // Lets go of the file; what was read and what is pending stay, and a flush opens it again.
    void close();

    bool isReadOnly() const { return mode_ == Mode::ReadOnly; }
    // A database file is open.
    bool isOpen() const { return db_ != nullptr; }
    const std::filesystem::path& path() const { return path_; }
    // Where a bad file found at opening was moved, if one was.
    const std::optional<std::filesystem::path>& setAsidePath() const { return setAside_; }
    // Stored keys whose values could not be read (they keep no value here; the file keeps them).
    size_t unreadableCount() const { return unreadableKeys_.size(); }
    // What went wrong last, for logs.
    const std::string& lastError() const { return lastError_; }
    // The kind of the last failure to open, read or flush (None after a successful flush).
    Failure lastFailure() const { return failure_; }
    // A file is there but could not be read at opening (busy, not a file, an I/O error): what
    // this store holds says nothing about the saved game, and writing it would replace one
    // that was never read. A missing file, a fresh one and one set aside are not failures.
    bool readFailed() const { return readFailed_; }
    // The file was damaged (a read cut short, a lookup that missed, a journal that is not a
    // file): it was set aside (setAsidePath) and this store holds what could be read of it.
    bool damaged() const { return damaged_; }
    // A value or the layout is of a newer encoding than this build knows: nothing was read,
    // the file is left as it is and every flush fails. readFailed() is true.
    bool newer() const { return newer_; }
    // The table was not of the shape this build writes (no primary key, other columns, another
    // name): its rows were read, and the next flush rebuilds it in the same transaction.
    bool reshaped() const { return reshape_.has_value(); }
    // The stored keys whose values could not be read, in key order.
    const std::set<std::string, std::less<>>& unreadableKeys() const { return unreadableKeys_; }
    // Rows under keys that were not asked for (Options::only), seen and left in the file.
    size_t otherKeyCount() const { return otherKeys_; }
    // Moves the file aside now (as a bad file found at opening is), keeping what was read; for
    // a file that opened but held nothing of use. False when nothing was moved.
    bool setAside();

private:
    enum class Check { Ours, Fresh, NotOurs, Damaged, Newer, Failed };
    // Where the rows of a table of the wrong shape are read from.
    struct Source {
        std::string table, key, value;
    };

    bool openDatabase(bool create);
    int writePending();  // an SQLite result code
    Check checkDatabase();
    Check checkAndLoad();
    bool createSchema();  // inside the caller's transaction
    Check loadAll();
    Check findShape();
    Check salvage();
    int takeRows(const std::string& sql);
    void take(std::string_view key, const void* blob, int size);
    bool rebuildTable();
    bool setAsideBadSideFiles();
    bool moveAside();
    std::optional<std::filesystem::path> freeAsideName();
    bool exec(const char* sql);
    void fail(const std::string& what);
    void classify(int rc);
    bool pathIsUsable();
    void closeDatabase();

    Mode mode_;
    Options options_;
    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    // Values are kept in their stored form: a set encodes once, a flush writes the bytes as
    // they are, and only a get builds a value.
    struct Entry {
        std::vector<uint8_t> bytes;
        bool pending = false;  // set since the last successful flush
    };
    std::map<std::string, Entry, std::less<>> values_;
    size_t pendingCount_ = 0;
    std::optional<std::filesystem::path> setAside_;
    std::set<std::string, std::less<>> unreadableKeys_;
    std::optional<Source> reshape_;
    bool damaged_ = false;
    bool schemaDue_ = false;  // a fresh file: the first write makes the table
    size_t otherKeys_ = 0;
    bool newer_ = false;
    std::string lastError_;
    Failure failure_ = Failure::None;
    bool readFailed_ = false;
};

}  // namespace platform
