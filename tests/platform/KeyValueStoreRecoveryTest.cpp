/*
 * Saves a key-value store to its SQLite file, then kills the saving process, damages the file,
 * takes away its room or folder, or locks it, and checks what a store opened afterwards sees.
 * Where a whole save matters, setGeneration stamps one number on every key and generationOf reads
 * it back, so a single integer tells a whole save from a mixed one. The byte helpers and direct
 * SQLite calls do their damage behind the store's back. The file is found by name in the
 * preference folder, so a TempPrefDir has to exist before a store, pathFor or makeSavedFile is
 * used.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <set>
#include <thread>

#include "platform/KeyValueStore.h"
#include "platform/PreferencePaths.h"
#include "headless/TempPrefDir.h"

using platform::KeyValueStore;
using platform::StoreValue;
namespace fs = std::filesystem;

namespace {

constexpr const char* NAME = "recovery_store";
// Generation 1 has texts of 1007 to 1156 characters, so 150 keys put over 160,000 characters in
// the file.
constexpr int KEYS = 150;

// A missing file reads as an empty vector, the same as a file of no bytes, so a match with known
// non-empty bytes also proves that the file exists.
std::vector<uint8_t> readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    // The empty braces become a default-constructed iterator, which marks the end of the stream.
    // This kind of iterator skips no whitespace, so each byte arrives as stored.
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces the whole content, so a shorter vector leaves no tail of the old file, and an empty one
// gives a file of zero bytes.
void writeAll(const fs::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// One whole save: every key carries the same generation, with enough text to span many pages.
void setGeneration(KeyValueStore& store, int gen) {
    // Generation 2 gives key 3 the integer 2, the number 2.003, 1000 + (14 + 3) = 1017 characters
    // and the date 1.7e12 + 2. The values wait in memory until the caller flushes.
    for (int i = 0; i < KEYS; ++i) {
        store.set(
            "stored_key" + std::to_string(i),
            StoreValue::list({StoreValue::integer(gen), StoreValue::number(gen + i / 1000.0),
                              StoreValue::string(std::string(1000 + (gen * 7 + i) % 2000, 'x')),
                              StoreValue::date(1.7e12 + gen)}));
    }
}

// The generation of a whole save, 0 for an empty store, -1 for a mix or a damaged value.
int generationOf(const KeyValueStore& store) {
    if (store.keys().empty()) return 0;
    // Here -1 means that no key has been read yet; the first key's integer becomes the one that
    // the others must match.
    int gen = -1;
    for (int i = 0; i < KEYS; ++i) {
        const auto v = store.get("stored_key" + std::to_string(i));
        // The size is tested last and before any indexing, so elements 0 and 3 are there when the
        // lines below use them.
        if (!v || !v->asList() || v->asList()->size() != 4) return -1;
        const auto g = (*v->asList())[0].asInt();
        if (!g || (gen != -1 && *g != gen)) return -1;
        // The date ends the list and the integer starts it, so a value with the head of one save
        // and the tail of another gives -1.
        if ((*v->asList())[3] != StoreValue::date(1.7e12 + *g)) return -1;
        gen = *g;
    }
    return gen;
}

// Runs in the forked child until it is killed. Each turn opens the store afresh, so the next
// number comes from the file and not from memory: after a saved 7 comes 8.
void saveGenerationsForever() {
    for (;;) {
        KeyValueStore store(NAME);
        // A mixed store gives -1, which max lifts to 0, so numbering would start again at 1. The
        // parent sees that as a drop once it has recorded 2 or more.
        const int gen = std::max(generationOf(store), 0) + 1;
        setGeneration(store, gen);
        store.flush();
    }
}

// Each round lets a child save without pause, kills it after a random delay and asks for a whole
// save no older than the last one seen. An equal generation is fine, since the kill can come
// before the child has finished a new save.
TEST(KeyValueStoreRecoveryTest, KillAtAnyMomentLeavesOneWholeEarlierSave) {
    headless::TempPrefDir dir;
    // A new seed for each run tries other kill moments, and the trace shows it with a failure so
    // that the same delays can be drawn again.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(0, 40000);
    // A whole save stands before the first kill, so that every kill, however early it comes on
    // a slow machine, cuts into a store that already holds one.
    {
        // The scope closes this store before the first fork, because an SQLite connection must not
        // be carried into a child process.
        KeyValueStore store(NAME);
        setGeneration(store, 1);
        ASSERT_TRUE(store.flush());
    }
    int last = 1;
    int cutMidSave = 0;
    for (int round = 0; round < 30; ++round) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            saveGenerationsForever();
            _exit(0);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        // SIGKILL cannot be caught, so no handler or destructor in the child gets to finish or
        // tidy up the save.
        kill(pid, SIGKILL);
        int status = 0;
        // Once the wait returns, the child is gone and its file locks with it, so the opening
        // below does not compete with it.
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        // With a rollback journal, SQLite keeps this file while a transaction is being written and
        // by default deletes it at commit, so one left over marks a save cut short. It is looked
        // for before the store opens, since the opening may roll back the save and remove it.
        if (fs::exists(KeyValueStore::pathFor(NAME).string() + "-journal")) ++cutMidSave;

        // Start-up reads single keys first, so half the rounds look with a read-only store.
        KeyValueStore store(
            NAME, round % 2 ? KeyValueStore::Mode::ReadOnly : KeyValueStore::Mode::ReadWrite);
        // A save cut short has to be rolled back, not mistaken for a damaged file and moved away.
        ASSERT_FALSE(store.setAsidePath()) << "round " << round << ": " << store.lastError();
        const int gen = generationOf(store);
        // As last is at least 1, this also rejects the -1 of a mixed save and the 0 of an empty
        // store.
        ASSERT_GE(gen, last) << "round " << round;
        last = gen;
    }
    // The number of cut saves is printed and not asserted, because it depends on timing.
    std::printf("%d saves, %d of 30 kills cut a save short\n", last, cutMidSave);
}

// A save of a few pages, to damage in different ways.
std::vector<uint8_t> makeSavedFile() {
    {
        KeyValueStore store(NAME);
        setGeneration(store, 1);
        // This has to be EXPECT: a failing ASSERT returns without a value, which a function
        // returning bytes does not allow.
        EXPECT_TRUE(store.flush());
    }
    return readAll(KeyValueStore::pathFor(NAME));
}

// Gives a well-formed SQLite file with a notes table and no kv table, so only its content is
// wrong. The caller removes the old file first; the connection is closed before the bytes are
// read.
std::vector<uint8_t> foreignDatabase(const fs::path& p) {
    sqlite3* db = nullptr;
    sqlite3_open(p.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE notes(t TEXT); INSERT INTO notes VALUES('theirs')", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
    return readAll(p);
}

// Each kind of damage is opened read-only and then read-write. Both openings must move the bad
// bytes to a numbered name and start empty, and the read-write store must then be able to save.
TEST(KeyValueStoreRecoveryTest, BadFileIsMovedAsideKeptAndStoreStartsEmpty) {
    // The seed is fixed because the content matters here and not the timing: the random bytes are
    // the same on each run.
    std::mt19937 rng(7);
    const std::vector<std::string> kinds = {"truncated", "cut to 50 bytes", "zero-filled",
                                            "random bytes", "foreign database"};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind);
        headless::TempPrefDir dir;
        const fs::path file = KeyValueStore::pathFor(NAME);
        const auto good = makeSavedFile();
        // Half of more than 8192 bytes is still more than 4096, so the truncated file keeps
        // SQLite's 100-byte header, while the cut to 50 bytes does not.
        ASSERT_GT(good.size(), 8192u);
        std::vector<uint8_t> bad;
        if (kind == "truncated") bad.assign(good.begin(), good.begin() + good.size() / 2);
        if (kind == "cut to 50 bytes") bad.assign(good.begin(), good.begin() + 50);
        if (kind == "zero-filled") bad.assign(good.size(), 0);
        if (kind == "random bytes") {
            bad.resize(good.size());
            for (auto& b : bad) b = static_cast<uint8_t>(rng());
        }
        if (kind == "foreign database") {
            // Without this, sqlite3_open would open the saved store and add the notes table to it.
            // The new database stays at the path, so this branch needs no writeAll.
            fs::remove(file);
            bad = foreignDatabase(file);
        } else {
            writeAll(file, bad);
        }

        // The order matters: the read-only pass takes the name ending in 1, so the read-write pass
        // has to end up with 2.
        for (const auto mode : {KeyValueStore::Mode::ReadOnly, KeyValueStore::Mode::ReadWrite}) {
            // A second bad file goes beside the first, never over it.
            if (mode == KeyValueStore::Mode::ReadWrite) writeAll(file, bad);
            KeyValueStore store(NAME, mode);
            EXPECT_TRUE(store.keys().empty());
            ASSERT_TRUE(store.setAsidePath());
            const int n = mode == KeyValueStore::Mode::ReadOnly ? 1 : 2;
            EXPECT_EQ(*store.setAsidePath(),
                      fs::path(file.string() + ".corrupt-" + std::to_string(n)));
            EXPECT_EQ(readAll(*store.setAsidePath()), bad);
            if (mode == KeyValueStore::Mode::ReadWrite) {
                store.set("fresh", StoreValue::boolean(true));
                ASSERT_TRUE(store.flush()) << store.lastError();
            }
        }
        // Compared again after the second move and the save, to show that neither of them touched
        // the first copy.
        EXPECT_EQ(readAll(file.string() + ".corrupt-1"), bad);
        KeyValueStore reopened(NAME);
        EXPECT_FALSE(reopened.setAsidePath());
        EXPECT_EQ(reopened.keys(), std::vector<std::string>{"fresh"});
    }
}

// SQLite takes a file of zero bytes for a new database, so it stays in place and accepts a save,
// unlike the zero-filled file of full length above.
TEST(KeyValueStoreRecoveryTest, EmptyFileIsAnEmptyStoreNotABadOne) {
    headless::TempPrefDir dir;
    writeAll(KeyValueStore::pathFor(NAME), {});
    KeyValueStore store(NAME);
    EXPECT_FALSE(store.setAsidePath());
    store.set("k", StoreValue::integer(1));
    EXPECT_TRUE(store.flush()) << store.lastError();
}

// Puts a blob straight into the kv table, past the store's encoder. The table must exist, so a
// store has to have been flushed to p before.
void putRaw(const fs::path& p, const std::string& key, const std::vector<uint8_t>& blob) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)", -1, &st,
                       nullptr);
    // With a length of -1 SQLite reads the key up to its first zero byte, so keys with one inside
    // do not suit this helper.
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_blob(st, 2, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
    // EXPECT lets the function go on, so the statement and the connection are released even when
    // the insert fails.
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

std::vector<uint8_t> hostile(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// For example, repeat({7, 1}, 3) gives 7, 1, 7, 1, 7, 1.
std::vector<uint8_t> repeat(std::vector<uint8_t> unit, size_t n) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i < n; ++i) out.insert(out.end(), unit.begin(), unit.end());
    return out;
}

// Another test takes entry 9 by its index, so new cases belong at the end of the list.
const std::vector<std::pair<const char*, std::vector<uint8_t>>>& hostileValues() {
    // Counts and lengths are written seven bits to a byte, low bits first, with the top bit set on
    // each byte but the last. In the last case 0x81, 0x80, 0x80, 0x01 is 1 + 2^21 = 2097153, which
    // matches the number of zeros after it.
    static const std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
        {"empty", {}},
        {"version only", {1}},
        {"unknown version", {2, 0}},
        {"unknown tag", {1, 9}},
        {"int cut short", {1, 3, 1, 2}},
        {"number cut short", {1, 4, 0, 0, 0, 0, 0, 0, 0}},
        {"string longer than its input", {1, 5, 10, 'a', 'b'}},
        {"bytes length near 2^63", {1, 8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
        {"varint of eleven bytes", hostile({{1, 5}, repeat({0xFF}, 10), {0x01}})},
        {"list count beyond its input", {1, 7, 0xFF, 0xFF, 0xFF, 0x0F, 0}},
        {"list cut short", {1, 7, 3, 0, 0}},
        {"trailing bytes", {1, 0, 0}},
        {"nesting deeper than allowed", hostile({{1}, repeat({7, 1}, 100000), {0}})},
        // Each nested list claims the rest of the input as its length.
        {"nested lists claiming everything", hostile({{1}, repeat({7, 0xFF, 0xFF, 0x3F}, 60)})},
        {"more values than allowed",
         hostile({{1, 7, 0x81, 0x80, 0x80, 0x01}, repeat({0}, (size_t{1} << 21) + 1)})},
    };
    return cases;
}

TEST(KeyValueStoreRecoveryTest, HostileEncodedValuesDecodeToInvalid) {
    for (const auto& [name, bytes] : hostileValues())
        EXPECT_FALSE(platform::decodeStoreValue(bytes)) << name;

    // Random damage to a real value never crashes, and never reads or allocates without bound.
    StoreValue::List items;
    for (int i = 0; i < 20; ++i)
        items.push_back(StoreValue::list({StoreValue::string("Core00" + std::to_string(i)),
                                          StoreValue::number(i), StoreValue::date(i),
                                          StoreValue::bytes({0, 1, 2})}));
    const auto good = *platform::encodeStoreValue(StoreValue::list(std::move(items)));
    std::mt19937 rng(11);
    // The results are not checked, because a changed byte can still leave a valid value; what
    // counts is that each call returns.
    for (int trial = 0; trial < 20000; ++trial) {
        auto bytes = good;
        // One to four bytes change. The index starts at 1, so byte 0, the version, stays right and
        // the damage reaches the later steps of decoding.
        const int flips = 1 + static_cast<int>(rng() % 4);
        for (int f = 0; f < flips; ++f)
            bytes[1 + rng() % (bytes.size() - 1)] = static_cast<uint8_t>(rng());
        // An odd draw keeps the full length; an even one cuts the value to a random shorter
        // length, which can be zero.
        bytes.resize(rng() % 2 ? bytes.size() : rng() % bytes.size());
        (void)platform::decodeStoreValue(bytes);
    }
}

// One row that cannot be decoded costs only its own key: the file stays in place, the other key
// loads and the count says 1.
TEST(KeyValueStoreRecoveryTest, UnreadableValueIsAbsentAndTheRestLoads) {
    headless::TempPrefDir dir;
    {
        KeyValueStore store(NAME);
        store.set("stored_currentDataBits", StoreValue::number(1500));
        store.set("stored_yourKezName", StoreValue::string("Bolt"));
        ASSERT_TRUE(store.flush());
    }
    // Entry 9 is the list whose count goes beyond its input. The store above is closed by now, so
    // this write meets no other connection of the test.
    putRaw(KeyValueStore::pathFor(NAME), "stored_currentDataBits", hostileValues()[9].second);
    KeyValueStore store(NAME);
    EXPECT_FALSE(store.setAsidePath());
    EXPECT_FALSE(store.has("stored_currentDataBits"));
    EXPECT_EQ(store.unreadableCount(), 1u);
    EXPECT_EQ(*store.get("stored_yourKezName")->asString(), "Bolt");
    // Saving again replaces the bad value.
    store.set("stored_currentDataBits", StoreValue::number(42));
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(KeyValueStore(NAME).get("stored_currentDataBits")->asNumber(), 42);
}

// Saves a first generation and checks that a later reader still sees exactly that.
void expectFirstSaveIntact() {
    // A second store reads the file itself, so the writer's buffered generation 2 cannot hide what
    // is on disk.
    KeyValueStore reader(NAME, KeyValueStore::Mode::ReadOnly);
    EXPECT_FALSE(reader.setAsidePath());
    EXPECT_EQ(generationOf(reader), 1);
    // The picture belongs to the failed flush, so finding it would mean that part of that flush
    // got through.
    EXPECT_FALSE(reader.has("picture"));
}

TEST(KeyValueStoreRecoveryTest, FullDiskFailsTheFlushKeepsTheSaveAndRetries) {
    headless::TempPrefDir dir;
    makeSavedFile();
    KeyValueStore store(NAME);
    setGeneration(store, 2);
    // This adds 1,048,576 bytes, far more than the first save takes up, so the flush has to grow
    // the file even if it reuses the space of old rows.
    store.set("picture", StoreValue::bytes(std::vector<uint8_t>(1 << 20, 0xAB)));

    // No room beyond the file's present size: the process may not grow any file, and the
    // signal that would end it is ignored so the write just fails.
    rlimit old{};
    // The limit and the signal handler hold for the whole process, so both are kept here and put
    // back before anything is checked.
    getrlimit(RLIMIT_FSIZE, &old);
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit tight = old;
    // Only the soft limit goes down: an ordinary process can raise it again up to the hard limit,
    // but could not raise a lowered hard limit.
    tight.rlim_cur = fs::file_size(KeyValueStore::pathFor(NAME));
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    const bool flushed = store.flush();
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(flushed);
    EXPECT_FALSE(store.lastError().empty());
    EXPECT_EQ(store.lastFailure(), KeyValueStore::Failure::Full);
    // That is 151 changes: the 150 stored keys and the picture.
    EXPECT_EQ(store.pendingCount(), static_cast<size_t>(KEYS + 1));
    EXPECT_EQ(generationOf(store), 2);  // memory keeps the newer state
    expectFirstSaveIntact();

    // Nothing is set again, so this flush has to write what the failed one left pending.
    ASSERT_TRUE(store.flush()) << store.lastError();
    KeyValueStore reopened(NAME);
    EXPECT_EQ(generationOf(reopened), 2);
    EXPECT_EQ(reopened.get("picture")->asBytes()->size(), size_t{1} << 20);
}

TEST(KeyValueStoreRecoveryTest, UnwritableFolderFailsTheFlushKeepsTheSaveAndRetries) {
    headless::TempPrefDir dir;
    makeSavedFile();
    KeyValueStore store(NAME);
    setGeneration(store, 2);
    store.set("picture", StoreValue::bytes({1, 2, 3}));

    // Root ignores file modes, so the folder is taken away instead: its path becomes a plain
    // file, and nothing can be made in it while the open file itself lives on elsewhere.
    const fs::path away = dir.path().string() + ".away";
    // The new name lies beside the old one, so both are on one file system and a second rename
    // undoes the first.
    fs::rename(dir.path(), away);
    writeAll(dir.path(), {'x'});
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.pendingCount(), static_cast<size_t>(KEYS + 1));
    // The plain file has to go first, since a folder cannot be renamed onto it.
    fs::remove(dir.path());
    fs::rename(away, dir.path());
    expectFirstSaveIntact();

    ASSERT_TRUE(store.flush()) << store.lastError();
    EXPECT_EQ(generationOf(KeyValueStore(NAME)), 2);
}

TEST(KeyValueStoreRecoveryTest, MissingFolderThatCannotBeMadeFailsTheFlush) {
    headless::TempPrefDir dir;
    // As blocker is a file, no folder can be made below it, not even by root.
    writeAll(dir.path() / "blocker", {'x'});
    platform::setPreferenceDir(dir.path() / "blocker" / "prefs");
    KeyValueStore store(NAME);
    EXPECT_TRUE(store.keys().empty());
    store.set("k", StoreValue::integer(1));
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.pendingCount(), 1u);
    EXPECT_EQ(store.get("k")->asInt(), 1);
}

// Another connection holds the lock: the opening says it could not read the file (so nothing
// may be written over it), and the flush fails as busy without waiting long.
TEST(KeyValueStoreRecoveryTest, ABusyFileIsAFailedReadAndABusyFlush) {
    headless::TempPrefDir dir;
    makeSavedFile();
    // Read before the lock is taken and again only after it is released: closing any descriptor of
    // the file would drop the POSIX locks that SQLite holds for this process.
    const auto before = readAll(KeyValueStore::pathFor(NAME));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(KeyValueStore::pathFor(NAME).c_str(), &other), SQLITE_OK);
    // An exclusive transaction keeps other connections from reading as well as writing, so even
    // the opening below fails.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const auto started = std::chrono::steady_clock::now();
    KeyValueStore store(NAME, KeyValueStore::Mode::ReadWrite, {nullptr, 50});
    EXPECT_TRUE(store.readFailed());
    EXPECT_EQ(store.lastFailure(), KeyValueStore::Failure::Busy);
    EXPECT_TRUE(store.keys().empty());
    setGeneration(store, 2);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.lastFailure(), KeyValueStore::Failure::Busy);
    // The clock started before the opening, so one second has to cover the failed read and the
    // failed flush together.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(readAll(KeyValueStore::pathFor(NAME)), before);
    KeyValueStore later(NAME);
    EXPECT_FALSE(later.readFailed());
    EXPECT_EQ(generationOf(later), 1);
}

// A folder or a link where the file belongs is never followed, opened or replaced.
TEST(KeyValueStoreRecoveryTest, SomethingOtherThanAFileAtThePathIsLeftAlone) {
    for (const bool link : {false, true}) {
        SCOPED_TRACE(link ? "a link" : "a folder");
        headless::TempPrefDir dir;
        makeSavedFile();
        const fs::path file = KeyValueStore::pathFor(NAME);
        const fs::path real = dir.path() / "real.db";
        // The saved file stays intact under another name, so following the link would find a good
        // store, and the refusal has to come from the link itself.
        fs::rename(file, real);
        const auto before = readAll(real);
        if (link)
            fs::create_symlink(real, file);
        else
            fs::create_directory(file);
        KeyValueStore store(NAME);
        EXPECT_TRUE(store.readFailed());
        EXPECT_EQ(store.lastFailure(), KeyValueStore::Failure::NotAFile);
        EXPECT_TRUE(store.keys().empty());
        setGeneration(store, 2);
        EXPECT_FALSE(store.flush());
        EXPECT_EQ(store.lastFailure(), KeyValueStore::Failure::NotAFile);
        // symlink_status looks at the link itself, where status would follow it and report a
        // regular file.
        EXPECT_EQ(fs::symlink_status(file).type(),
                  link ? fs::file_type::symlink : fs::file_type::directory);
        EXPECT_EQ(readAll(real), before);
    }
}

// Only the keys asked for are read: a huge row of no interest is never loaded, and a save
// through such a store leaves it as it was.
TEST(KeyValueStoreRecoveryTest, OnlyTheKeysAskedForAreRead) {
    headless::TempPrefDir dir;
    {
        KeyValueStore store(NAME);
        setGeneration(store, 1);
        store.set("zz_unknown", StoreValue::bytes(std::vector<uint8_t>(8 << 20, 0xCD)));
        ASSERT_TRUE(store.flush()) << store.lastError();
    }
    std::set<std::string, std::less<>> known;
    for (int i = 0; i < KEYS; ++i) known.insert("stored_key" + std::to_string(i));
    // The set is passed by address, so it is declared before the store and outlives it.
    KeyValueStore store(NAME, KeyValueStore::Mode::ReadWrite, {&known});
    EXPECT_EQ(store.keys().size(), static_cast<size_t>(KEYS));
    EXPECT_FALSE(store.has("zz_unknown"));
    EXPECT_EQ(generationOf(store), 1);
    setGeneration(store, 2);
    ASSERT_TRUE(store.flush()) << store.lastError();

    // An empty set differs from no set: this store reads no key, while the plain opening below
    // reads them all.
    const std::set<std::string, std::less<>> none;
    KeyValueStore writeOnly(NAME, KeyValueStore::Mode::ReadWrite, {&none});
    EXPECT_TRUE(writeOnly.keys().empty());
    EXPECT_FALSE(writeOnly.readFailed());

    KeyValueStore all(NAME);
    EXPECT_EQ(generationOf(all), 2);
    EXPECT_EQ(all.get("zz_unknown")->asBytes()->size(), size_t{8} << 20);
}

}  // namespace

// The store has read every value before the damage shows, so the flush can move the file aside and
// write a whole new one from memory, old keys included.
TEST(KeyValueStoreRecoveryTest, DamageOnlyAWriteMeetsIsSetAsideAndTheWholeStoreRewritten) {
    headless::TempPrefDir dir;
    const fs::path file = KeyValueStore::pathFor(NAME);
    auto bytes = makeSavedFile();
    // The file's list of free pages points far past its end: reading finds nothing wrong,
    // but the first write that needs a page does.
    const uint8_t trunk[8] = {0x00, 0x0F, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x01};
    // Offset 32 of the SQLite header holds the first page of the free list and, four bytes on, the
    // number of free pages, both big-endian: here page 0x000FFFFF and a count of 1.
    std::copy(std::begin(trunk), std::end(trunk), bytes.begin() + 32);
    writeAll(file, bytes);

    KeyValueStore store(NAME);
    ASSERT_FALSE(store.setAsidePath());
    EXPECT_EQ(generationOf(store), 1);
    // These 100,000 bytes need new pages, which sends SQLite to the free list; a smaller change
    // might not meet the damage.
    store.set("picture", StoreValue::bytes(std::vector<uint8_t>(100000, 7)));
    ASSERT_TRUE(store.flush()) << store.lastError();
    ASSERT_TRUE(store.setAsidePath());
    EXPECT_EQ(readAll(*store.setAsidePath()), bytes);

    KeyValueStore reopened(NAME);
    EXPECT_FALSE(reopened.setAsidePath());
    EXPECT_EQ(generationOf(reopened), 1);
    EXPECT_EQ(reopened.get("picture")->asBytes()->size(), 100000u);
}
