// Files that SQLite can still open but that are not quite right: read as far as they go, told
// apart from a lock, a newer version's file left as it is, and a table of another shape rebuilt.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "headless/TempPrefDir.h"
#include "platform/KeyValueStore.h"

using platform::KeyValueStore;
using platform::StoreValue;
namespace fs = std::filesystem;

namespace {

constexpr const char* NAME = "damage_store";
// With 600 characters in each value this makes about 90 KB, enough to spread the table over many
// database pages, so that cutting the file loses some rows and not all.
constexpr int KEYS = 150;

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Gives stored_key2 for 2 and stored_Kez_k1 for 1. In byte order the capital K sorts first;
// case-blind, "kez" comes after "key", so the two orders put these keys opposite ways round.
std::string keyOf(int i) {
    // Mixed case, as the game's keys are: case-blind and byte order differ.
    return (i % 2 ? "stored_Kez_k" : "stored_key") + std::to_string(i);
}

// The number in the list makes every value different, so a value returned under the wrong key is
// noticed.
StoreValue valueOf(int i) {
    return StoreValue::list({StoreValue::integer(i), StoreValue::string(std::string(600, 'v'))});
}

// Writes the healthy file that most cases then spoil. "zz_unknown" is not in known(), so it shows
// what becomes of a key that a store was not asked to read. The store is closed on return, before
// sql() opens the file by itself.
void saveAll() {
    KeyValueStore store(NAME);
    for (int i = 0; i < KEYS; ++i) store.set(keyOf(i), valueOf(i));
    store.set("zz_unknown", StoreValue::string("kept for whoever wrote it"));
    ASSERT_TRUE(store.flush()) << store.lastError();
}

// Changes the file through a plain SQLite connection, behind the back of KeyValueStore, to bring
// about states the class would not write itself.
void sql(const std::string& statements) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(KeyValueStore::pathFor(NAME).c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &err), SQLITE_OK)
        << (err ? err : "");
    // SQLite allocates the message, so it has to be freed with sqlite3_free, which accepts null
    // when there was no error.
    sqlite3_free(err);
    sqlite3_close(db);
}

// The keys a store is asked for when it should not read everything. The set is static because the
// tests pass its address to stores, so it has to outlive them.
const std::set<std::string, std::less<>>& known() {
    static const std::set<std::string, std::less<>> keys = [] {
        std::set<std::string, std::less<>> k;
        for (int i = 0; i < KEYS; ++i) k.insert(keyOf(i));
        return k;
    }();
    return keys;
}

// Every key the store holds has the value it was saved with; how many it holds.
size_t expectSavedValues(const KeyValueStore& store) {
    size_t n = 0;
    for (int i = 0; i < KEYS; ++i) {
        // A missing key is no failure here; the caller compares the count with what the damage
        // should have left.
        if (!store.has(keyOf(i))) continue;
        ++n;
        EXPECT_TRUE(*store.get(keyOf(i)) == valueOf(i)) << keyOf(i);
    }
    return n;
}

// A table whose rows are sorted one way while its declaration says another: every row scans,
// but a lookup by key misses some of them.
void breakKeyOrder() {
    fs::remove(KeyValueStore::pathFor(NAME));
    // The table is made by hand before the store opens the file, so that the rows saved next are
    // laid out in case-blind order.
    sql("PRAGMA application_id=1296651891; PRAGMA user_version=1;"
        "CREATE TABLE kv(key TEXT PRIMARY KEY COLLATE NOCASE NOT NULL, value BLOB NOT NULL) "
        "WITHOUT ROWID;");
    {
        KeyValueStore store(NAME);
        for (int i = 0; i < KEYS; ++i) store.set(keyOf(i), valueOf(i));
        ASSERT_TRUE(store.flush()) << store.lastError();
    }
    // Rewrites just the declaration and moves no row. A connection opened afterwards searches in
    // byte order through rows sorted case-blind: it looks for stored_Kez_k1 before stored_key2,
    // although the row lies after it.
    sql("PRAGMA writable_schema=ON; UPDATE sqlite_master SET sql = 'CREATE TABLE kv(key TEXT "
        "PRIMARY KEY NOT NULL, value BLOB NOT NULL) WITHOUT ROWID' WHERE name = 'kv';");
}

// Runs each kind of damage through two read-only opens, one with a key filter and one without,
// then through a store that writes.
TEST(KeyValueStoreDamageTest, ADamagedTableIsReadAsFarAsItGoesSetAsideAndWrittenAfresh) {
    const struct {
        const char* what;
        std::function<void()> spoil;
        size_t atLeast;  // keys that must be read back
    } cases[] = {
        {"lookups that miss", breakKeyOrder, KEYS},
        {"cut to two thirds",
         [] {
             saveAll();
             const auto file = KeyValueStore::pathFor(NAME);
             // Drops the pages at the end and keeps the start of the file, where the database
             // header is, so SQLite still recognises it. Which rows survive depends on the page
             // layout, hence the low minimum of 1.
             fs::resize_file(file, fs::file_size(file) * 2 / 3);
         },
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        headless::TempPrefDir dir;
        c.spoil();
        const auto file = KeyValueStore::pathFor(NAME);
        const std::string before = bytesOf(file);
        for (const bool only : {true, false}) {
            SCOPED_TRACE(only ? "the keys asked for" : "every key");
            // Opening the store moves the file away, even read-only, so the first round keeps a
            // spoiled copy and the second starts from it again.
            if (only) fs::copy_file(file, fs::path(file.string() + ".orig"));
            if (!only)
                fs::copy_file(fs::path(file.string() + ".orig"), file,
                              fs::copy_options::overwrite_existing);
            KeyValueStore store(NAME, KeyValueStore::Mode::ReadOnly, {only ? &known() : nullptr});
            // Damage is not a failed read: what could be saved is there to use, and damaged()
            // reports the rest.
            EXPECT_FALSE(store.readFailed()) << store.lastError();
            EXPECT_TRUE(store.damaged());
            ASSERT_TRUE(store.setAsidePath());
            EXPECT_EQ(bytesOf(*store.setAsidePath()), before);
            EXPECT_FALSE(fs::exists(file));
            EXPECT_GE(expectSavedValues(store), c.atLeast);
        }
        // A store that writes keeps what it read in the new file, whole.
        fs::copy_file(fs::path(file.string() + ".orig"), file);
        // How many keys survive a cut is not fixed, so the number is remembered and the rewritten
        // file is held to it.
        size_t read = 0;
        {
            KeyValueStore store(NAME);
            EXPECT_TRUE(store.damaged());
            read = expectSavedValues(store);
            store.set("after", StoreValue::boolean(true));
            ASSERT_TRUE(store.flush()) << store.lastError();
        }
        // The writing store is closed by now, so this one sees just what reached the disk: a
        // healthy file that needs no second rescue.
        KeyValueStore again(NAME);
        EXPECT_FALSE(again.damaged());
        EXPECT_FALSE(again.setAsidePath());
        EXPECT_EQ(expectSavedValues(again), read);
        EXPECT_TRUE(again.has("after"));
    }
}

// The file is damaged and locked at once. While the lock lasts it must be reported as busy and
// left in place, because the state of the file cannot be judged yet; after the lock has gone the
// same file is found damaged and all 150 keys are read.
TEST(KeyValueStoreDamageTest, ALockIsTheOnlyFailureThatIsNotDamage) {
    headless::TempPrefDir dir;
    breakKeyOrder();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(KeyValueStore::pathFor(NAME).c_str(), &other), SQLITE_OK);
    // An exclusive transaction keeps other connections from reading too, not just from writing.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        KeyValueStore store(NAME, KeyValueStore::Mode::ReadOnly, {&known(), 10});
        EXPECT_TRUE(store.readFailed());
        EXPECT_EQ(store.lastFailure(), KeyValueStore::Failure::Busy);
        EXPECT_FALSE(store.setAsidePath());
        EXPECT_TRUE(store.keys().empty());
    }
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    KeyValueStore store(NAME, KeyValueStore::Mode::ReadOnly, {&known()});
    EXPECT_TRUE(store.damaged());
    EXPECT_EQ(expectSavedValues(store), size_t(KEYS));
}

// One value with an unknown encoding is enough to refuse the whole file; reading the other 149
// keys and saving them could destroy what the newer version wrote.
TEST(KeyValueStoreDamageTest, ANewerVersionsFileIsNeitherReadNorWritten) {
    const struct {
        const char* what;
        const char* spoil;
    } cases[] = {
        {"every value of a newer encoding", "UPDATE kv SET value = x'02' || substr(value, 2)"},
        {"one value of a newer encoding",
         "UPDATE kv SET value = x'0700' WHERE key = 'stored_key4'"},
        {"a newer layout", "PRAGMA user_version=2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        headless::TempPrefDir dir;
        saveAll();
        sql(c.spoil);
        const auto file = KeyValueStore::pathFor(NAME);
        const std::string before = bytesOf(file);
        for (const auto mode : {KeyValueStore::Mode::ReadOnly, KeyValueStore::Mode::ReadWrite}) {
            KeyValueStore store(NAME, mode, {&known()});
            EXPECT_TRUE(store.newer());
            EXPECT_TRUE(store.readFailed());
            EXPECT_EQ(store.lastFailure(), KeyValueStore::Failure::Newer);
            EXPECT_TRUE(store.keys().empty());
            // Setting the file aside on request is refused as well, since that would take the data
            // away from the newer version.
            EXPECT_FALSE(store.setAside());
            if (mode == KeyValueStore::Mode::ReadWrite) {
                // The change is accepted in memory, and it is the flush that must fail.
                store.set(keyOf(1), StoreValue::null());
                EXPECT_FALSE(store.flush());
            }
        }
        EXPECT_EQ(bytesOf(file), before);
        EXPECT_EQ(fs::directory_iterator(dir.path()) == fs::directory_iterator(), false);
        EXPECT_FALSE(fs::exists(file.string() + ".corrupt-1"));
    }
}

TEST(KeyValueStoreDamageTest, ATableOfAnotherShapeIsReadAndRebuiltByTheNextSave) {
    const struct {
        const char* what;
        const char* spoil;
    } cases[] = {
        {"no primary key",
         "CREATE TABLE t(key TEXT, value BLOB); INSERT INTO t SELECT key, value FROM kv;"
         "DROP TABLE kv; ALTER TABLE t RENAME TO kv;"},
        {"an extra column", "ALTER TABLE kv ADD COLUMN extra INTEGER DEFAULT 7"},
        {"renamed", "ALTER TABLE kv RENAME TO kv_old"},
        {"renamed columns",
         "CREATE TABLE t(k TEXT, v BLOB); INSERT INTO t SELECT key, value FROM kv;"
         "DROP TABLE kv; ALTER TABLE t RENAME TO kv;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        headless::TempPrefDir dir;
        saveAll();
        sql(c.spoil);
        {
            // Reading leaves the odd table as it is: the file is not set aside, and the first
            // writer below still finds it reshaped.
            KeyValueStore reader(NAME, KeyValueStore::Mode::ReadOnly, {&known()});
            EXPECT_TRUE(reader.reshaped());
            EXPECT_FALSE(reader.damaged());
            EXPECT_FALSE(reader.setAsidePath());
            EXPECT_EQ(expectSavedValues(reader), size_t(KEYS));
        }
        // The writers ask for no keys at all, so the other keys in the final check can come only
        // from the rebuild copying the old table, not from what a writer had loaded.
        const std::set<std::string, std::less<>> none;
        // The first save rebuilds the table and the second must find it in its normal shape, so
        // reshaped() is true for save 0 and false for save 1.
        for (int save = 0; save < 2; ++save) {
            KeyValueStore writer(NAME, KeyValueStore::Mode::ReadWrite, {&none});
            EXPECT_EQ(writer.reshaped(), save == 0);
            // This key is in the old table as well, so the rebuild has to bring the copied row and
            // the newly set one together.
            writer.set(keyOf(3), valueOf(3));
            writer.set("after", StoreValue::integer(save));
            ASSERT_TRUE(writer.flush()) << writer.lastError();
        }
        KeyValueStore all(NAME);
        EXPECT_FALSE(all.reshaped());
        EXPECT_EQ(expectSavedValues(all), size_t(KEYS));
        EXPECT_EQ(all.get("after")->asInt(), 1);
        ASSERT_TRUE(all.has("zz_unknown"));
    }
}

// SQLite looks for its rollback journal beside the database, under the same name with "-journal"
// added, so a link or folder there gets in the way of a file that is whole.
TEST(KeyValueStoreDamageTest, AJournalThatIsNotAFileIsSetAsideAndTheFileRead) {
    for (const bool link : {true, false}) {
        SCOPED_TRACE(link ? "a link" : "a folder");
        headless::TempPrefDir dir;
        saveAll();
        const auto file = KeyValueStore::pathFor(NAME);
        const fs::path journal = file.string() + "-journal";
        const fs::path elsewhere = dir.path() / "elsewhere";
        std::ofstream(elsewhere) << "not ours";
        if (link)
            fs::create_symlink(elsewhere, journal);
        else
            fs::create_directory(journal);
        const std::string before = bytesOf(file);
        KeyValueStore store(NAME, KeyValueStore::Mode::ReadOnly, {&known()});
        EXPECT_FALSE(store.readFailed()) << store.lastError();
        EXPECT_TRUE(store.damaged());
        ASSERT_TRUE(store.setAsidePath());
        EXPECT_EQ(bytesOf(*store.setAsidePath()), before);
        // The obstacle moves along with the copy and takes its name, which frees the journal's
        // place for the new file.
        const fs::path movedJournal = store.setAsidePath()->string() + "-journal";
        EXPECT_EQ(link, fs::is_symlink(movedJournal));
        EXPECT_EQ(!link, fs::is_directory(movedJournal));
        // symlink_status looks at the link itself; a plain exists() would follow it and overlook a
        // link whose target is gone.
        EXPECT_FALSE(fs::exists(fs::symlink_status(journal)));
        // The link must be moved as a link: following it would change or move a file that does not
        // belong to the store.
        EXPECT_EQ(bytesOf(elsewhere), "not ours");
        EXPECT_EQ(expectSavedValues(store), size_t(KEYS));
        KeyValueStore writer(NAME);
        writer.set("after", StoreValue::boolean(true));
        EXPECT_TRUE(writer.flush()) << writer.lastError();
    }
}

// Here a caller asks for the move, with no damage involved. The file goes away unchanged, and the
// next flush writes the keys already read into a new file although set() was not called.
TEST(KeyValueStoreDamageTest, SettingAsideKeepsWhatWasReadForTheNextFlush) {
    for (const bool reshaped : {false, true}) {
        SCOPED_TRACE(reshaped ? "a table of another shape" : "a whole table");
        headless::TempPrefDir dir;
        saveAll();
        if (reshaped) sql("ALTER TABLE kv RENAME TO kv_old");
        const auto file = KeyValueStore::pathFor(NAME);
        const std::string before = bytesOf(file);
        KeyValueStore store(NAME, KeyValueStore::Mode::ReadWrite, {&known()});
        ASSERT_TRUE(store.setAside());
        EXPECT_EQ(bytesOf(*store.setAsidePath()), before);
        // The first call has already moved the file, so a second one reports that it did nothing.
        EXPECT_FALSE(store.setAside());
        ASSERT_TRUE(store.flush()) << store.lastError();
        KeyValueStore again(NAME);
        EXPECT_FALSE(again.reshaped());
        EXPECT_EQ(expectSavedValues(again), size_t(KEYS));
        EXPECT_FALSE(again.has("zz_unknown"));  // never read, so only in the copy
    }
}

}  // namespace
