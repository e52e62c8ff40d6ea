#pragma once
// The game's text catalogue: every text the player reads, under a key. The texts are data
// files (assets/text/*.json, one object of key -> text each), read once on first use; a broken
// catalogue stops the game at start-up rather than showing holes later.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>

class AllGameText {
public:
    using Catalogue = std::unordered_map<std::string, std::string>;

    // Every text the game ships with; a catalogue of any other size is broken.
    static constexpr std::size_t TEXT_COUNT = 922;

    AllGameText() = delete;

    // The text under the key (after the three old key spellings are mapped), an empty text
    // being a text; no value for a key the catalogue does not hold. Throws when the shipped
    // catalogue is broken.
    static std::optional<std::string> getTextForTF(const std::string& key);

    // For fields that show a missing text as nothing.
    static std::string textOrEmpty(const std::string& key);

    // Loads the shipped catalogue now (start-up calls it so that a broken one fails at once).
    static void ensureLoaded();

    // Reads every *.json file of a folder into one catalogue. Throws std::runtime_error naming
    // the file and key on a malformed file, a value that is not a string, a key that is not
    // letters, digits and underscores, a key held twice, or (when a count is given) a total
    // other than that count.
    static Catalogue loadFolder(const std::filesystem::path& folder,
                                std::optional<std::size_t> expectedCount = TEXT_COUNT);

    // The lookup rule on any catalogue: the key mapping, then an exact, case-sensitive match.
    static std::optional<std::string> lookup(const Catalogue& texts, const std::string& key);

    // Tests only, before their first lookup: the catalogue the lookups use in this process in
    // place of the shipped one (each test runs in a process of its own).
    static void useCatalogueForTests(Catalogue texts);

private:
    static const Catalogue& shipped();
};
