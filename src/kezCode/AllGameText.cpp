/*
 * Parses JSON text files into one key-to-text map and answers lookups from it. loadFolder runs one
 * TextFileReader over each file in sorted order; the readers share the catalogue and a map of
 * which file defined which key, so a clash between files is found as well as one inside a file.
 * The first fault ends the load with an exception, and no partial catalogue is handed out. Lookups
 * go through shipped(), which prefers a catalogue set for tests and otherwise loads the asset
 * folder once.
 */
#include "AllGameText.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/Assets.h"

namespace {

using json = nlohmann::json;

// Compares against ASCII ranges, so the result does not depend on the locale. An empty key is
// refused: all_of on an empty range would accept it.
bool isValidKey(const std::string& key) {
    if (key.empty()) return false;
    return std::all_of(key.begin(), key.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_';
    });
}

// Reads one text file straight into the catalogue. A streaming reader is used, not a parsed
// document, so that a key written twice in one file is caught instead of silently replaced.
class TextFileReader : public nlohmann::json_sax<json> {
public:
    // Keeps references to both maps, which belong to loadFolder and must outlive the reader.
    TextFileReader(AllGameText::Catalogue& texts,
                   std::unordered_map<std::string, std::string>& owner, std::string file)
        : texts_(texts), owner_(owner), file_(std::move(file)) {}

    const std::string& error() const { return error_; }

    // Returning false from a callback ends the parse, so the first value that is not a string ends
    // the file.
    bool null() override { return notAString("null"); }
    bool boolean(bool) override { return notAString("a true/false value"); }
    bool number_integer(number_integer_t) override { return notAString("a number"); }
    bool number_unsigned(number_unsigned_t) override { return notAString("a number"); }
    bool number_float(number_float_t, const string_t&) override { return notAString("a number"); }
    bool binary(binary_t&) override { return notAString("binary data"); }
    bool start_array(std::size_t) override { return notAString("a list"); }
    // Not reached for a list, since start_array has already ended the parse.
    bool end_array() override { return false; }

    // Only the outermost object is let in, so depth_ is 0 outside it and 1 inside it.
    bool start_object(std::size_t) override {
        if (depth_ > 0) return notAString("an object");
        ++depth_;
        return true;
    }
    bool end_object() override {
        --depth_;
        return true;
    }

    // Holds the key until its value arrives in string(). owner_ also covers the files read
    // earlier, and the message tells the two cases apart.
    bool key(string_t& k) override {
        if (!isValidKey(k))
            return fail("key \"" + k + "\" is not made of letters, digits and underscores");
        const auto seen = owner_.find(k);
        if (seen != owner_.end()) {
            return fail(
                "key \"" + k + "\" is already defined" +
                (seen->second == file_ ? std::string(" in this file") : " in " + seen->second));
        }
        key_ = k;
        return true;
    }

    bool string(string_t& s) override {
        if (depth_ == 0) return fail("the file must hold one object of key -> text");
        // The owner entry copies key_, so it has to come before the line that moves key_ away.
        owner_.emplace(key_, file_);
        texts_.emplace(std::move(key_), std::move(s));
        key_.clear();
        return true;
    }

    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        // Keeps an earlier, more exact reason if there is one.
        if (error_.empty())
            error_ = "malformed at byte " + std::to_string(position) + ": " + ex.what();
        return false;
    }

private:
    // At depth 0 there is no key to name: a file holding just [1] gets the message about the whole
    // file, while {"a": 5} gives: key "a" holds a number, not a text.
    bool notAString(const std::string& what) {
        if (depth_ == 0) return fail("the file must hold one object of key -> text");
        return fail("key \"" + key_ + "\" holds " + what + ", not a text");
    }
    bool fail(std::string why) {
        if (error_.empty()) error_ = std::move(why);
        return false;
    }

    AllGameText::Catalogue& texts_;
    std::unordered_map<std::string, std::string>& owner_;  // key -> file that defined it
    std::string file_;
    std::string key_;
    std::string error_;
    int depth_ = 0;
};

[[noreturn]] void broken(const std::filesystem::path& where, const std::string& why) {
    throw std::runtime_error("text catalogue " + where.string() + ": " + why);
}

}  // namespace

AllGameText::Catalogue AllGameText::loadFolder(const std::filesystem::path& folder,
                                               std::optional<std::size_t> expectedCount) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) broken(folder, "no such folder");

    // Sorted, so that a fault is always reported against the same file.
    std::vector<std::filesystem::path> files;
    // If the folder cannot be opened, the iterator starts at its end, the loop body never runs,
    // and ec is examined afterwards.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        // Subfolders are not entered, and the extension must match in case: a name ending in .JSON
        // is passed over.
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    }
    if (ec) broken(folder, "cannot list the folder: " + ec.message());
    std::sort(files.begin(), files.end());

    Catalogue texts;
    std::unordered_map<std::string, std::string> owner;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) broken(file, "cannot be read");
        std::stringstream content;
        content << in.rdbuf();
        const std::string name = file.filename().string();
        // A new reader per file starts with fresh depth, key and error, while texts and owner
        // carry over.
        TextFileReader reader(texts, owner, name);
        const bool ok = json::sax_parse(content.str(), &reader);
        if (!ok || !reader.error().empty())
            broken(file, reader.error().empty() ? "malformed" : reader.error());
    }
    // With the default count of 922, a folder holding 921 texts is refused; passing nullopt skips
    // this test.
    if (expectedCount && texts.size() != *expectedCount) {
        broken(folder, "holds " + std::to_string(texts.size()) + " texts in " +
                           std::to_string(files.size()) + " files, expected " +
                           std::to_string(*expectedCount));
    }
    return texts;
}

// An old spelling is replaced, not tried first: "theme" finds what is stored under "themeBtn", and
// an entry stored under "theme" itself could not be reached. "spCO-OP" could not be a key in a
// loaded file anyway, because of its hyphen.
std::optional<std::string> AllGameText::lookup(const Catalogue& texts, const std::string& key) {
    // Three callers still use the old spellings of their keys.
    const std::string* wanted = &key;
    // Static, so that the pointer in wanted stays valid after the branch that sets it.
    static const std::string continueBtn = "continueBtn", themeBtn = "themeBtn", spCoop = "spCO_OP";
    if (key == "continue")
        wanted = &continueBtn;
    else if (key == "theme")
        wanted = &themeBtn;
    else if (key == "spCO-OP")
        wanted = &spCoop;

    const auto it = texts.find(*wanted);
    if (it == texts.end()) return std::nullopt;
    return it->second;
}

namespace {
// Empty until a test fills it, which shipped() takes to mean that the real files are wanted.
std::optional<AllGameText::Catalogue>& testCatalogue() {
    static std::optional<AllGameText::Catalogue> texts;
    return texts;
}
}  // namespace

void AllGameText::useCatalogueForTests(Catalogue texts) {
    testCatalogue() = std::move(texts);
}

// The test catalogue is checked on every call and before the load, so a test that sets one needs
// no asset folder.
const AllGameText::Catalogue& AllGameText::shipped() {
    if (const auto& forTests = testCatalogue()) return *forTests;
    // Read once, on first use; a broken catalogue throws here and again at every later use.
    static const Catalogue texts = loadFolder(platform::assetPath("text"));
    return texts;
}

// Called for its side effect alone; once the catalogue is loaded, another call does no reading.
void AllGameText::ensureLoaded() {
    (void)shipped();
}

std::optional<std::string> AllGameText::getTextForTF(const std::string& key) {
    return lookup(shipped(), key);
}

// A missing key and a stored empty text look the same here; use getTextForTF to tell them apart. A
// broken catalogue still throws.
std::string AllGameText::textOrEmpty(const std::string& key) {
    return getTextForTF(key).value_or(std::string());
}
