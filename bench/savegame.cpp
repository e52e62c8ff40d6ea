// The saved game, all on the same rows: the 150 keys of a game some days in with an imported
// 480 x 800 background, as the game writes them. Each is written and read three ways: through
// SaveLoadController (the game's save and load), through the store with the values already
// built, and through a bare SQLite transaction with the values already encoded. Every way opens
// and closes the file each time, as the game does, with the same journal and sync settings.
//
// Besides: quitting with its save against quitting without one, the start-up of a continuing
// game with a 500 MB row of no known key in the file against the same without it, and the
// start-up of a damaged file (its table's order broken, so lookups miss: read by scans, set
// aside and written afresh) against the same file whole.
//
// Run with --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true and compare
// the medians.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "KezMain.h"
#include "headless/FakeServices.h"
#include "headless/SaveLoadTestState.h"
#include "headless/StageHarness.h"
#include "platform/KeyValueStore.h"
#include "platform/PreferencePaths.h"

using platform::KeyValueStore;
using platform::StoreValue;
namespace fs = std::filesystem;

namespace {

struct Place {
    fs::path dir;
    explicit Place(const fs::path& base) {
        std::string tmpl = (base / "miv-savegame-XXXXXX").string();
        if (mkdtemp(tmpl.data())) dir = tmpl;
    }
    ~Place() {
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }
    fs::path bareFile() const { return dir / "bare.db"; }
    fs::path gameFile() const {
        platform::setPreferenceDir(dir);
        return KeyValueStore::pathFor(KezMain::SHARED_OBJECT);
    }
};

void setUpGame(const Place& place, double moment) {
    platform::setPreferenceDir(place.dir);
    savetest::freshProcess();
    savetest::gameInProgress(moment);
    KezMain::importedBG = savetest::makePicture(480, 800);
}

// The rows every way writes and reads: the game's own save, read back as values and as bytes.
struct Rows {
    std::vector<std::pair<std::string, StoreValue>> values;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> bytes;
    size_t encodedSize = 0;
};

const Rows& rowsOf(int variant) {
    static const auto rows = [] {
        std::vector<Rows> out(2);
        Place scratch(fs::temp_directory_path());
        for (int v = 0; v < 2; ++v) {
            setUpGame(scratch, v);
            SaveLoadController().saveSO();
            KeyValueStore store(KezMain::SHARED_OBJECT, KeyValueStore::Mode::ReadOnly);
            for (const auto& key : store.keys()) {
                auto value = *store.get(key);
                auto encoded = *platform::encodeStoreValue(value);
                out[v].encodedSize += key.size() + encoded.size();
                out[v].values.emplace_back(key, std::move(value));
                out[v].bytes.emplace_back(key, std::move(encoded));
            }
        }
        return out;
    }();
    return rows[variant & 1];
}

// ---- Save ----

// The save on leaving the foreground: the game changed since the last save.
void BM_SaveGame(benchmark::State& state, const Place* place) {
    setUpGame(*place, 0);
    int moment = 0;
    for (auto _ : state) {
        KezMain::currentDataBits = 1000 + ++moment;
        Kezmind::dustLevel = moment;
        if (!SaveLoadController().saveSO()) state.SkipWithError("save failed");
    }
}

void BM_SaveStore(benchmark::State& state, const Place* place) {
    platform::setPreferenceDir(place->dir);
    int variant = 0;
    for (auto _ : state) {
        KeyValueStore store("bench_store");
        for (const auto& [k, v] : rowsOf(++variant).values) store.set(k, v);
        if (!store.flush()) state.SkipWithError(store.lastError().c_str());
    }
}

sqlite3* openBare(const Place& place) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(place.bareFile().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                    nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL", nullptr, nullptr,
                 nullptr);
    return db;
}

bool writeBare(const Place& place, int variant) {
    sqlite3* db = openBare(place);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO kv(key, value) VALUES(?1, ?2) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                       -1, &st, nullptr);
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const auto& [k, bytes] : rowsOf(variant).bytes) {
        sqlite3_bind_text(st, 1, k.data(), static_cast<int>(k.size()), SQLITE_STATIC);
        sqlite3_bind_blob(st, 2, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    const bool ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return ok;
}

void createBareTable(const Place& place) {
    sqlite3* db = openBare(place);
    sqlite3_exec(db,
                 "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value BLOB NOT "
                 "NULL) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void BM_SaveBare(benchmark::State& state, const Place* place) {
    createBareTable(*place);
    int variant = 0;
    for (auto _ : state)
        if (!writeBare(*place, ++variant)) state.SkipWithError("bare commit failed");
}

// ---- Load ----

// The load at launch: nothing in memory yet, so the picture is decoded.
void BM_LoadGame(benchmark::State& state, const Place* place) {
    setUpGame(*place, 0);
    SaveLoadController().saveSO();
    for (auto _ : state) {
        state.PauseTiming();
        savetest::freshProcess();
        state.ResumeTiming();
        SaveLoadController().loadSO();
        benchmark::DoNotOptimize(KezMain::importedBG);
    }
}

void BM_LoadStore(benchmark::State& state, const Place* place) {
    platform::setPreferenceDir(place->dir);
    {
        KeyValueStore store("bench_store");
        for (const auto& [k, v] : rowsOf(0).values) store.set(k, v);
        store.flush();
    }
    for (auto _ : state) {
        KeyValueStore store("bench_store", KeyValueStore::Mode::ReadOnly);
        size_t found = 0;
        for (const auto& [k, v] : rowsOf(0).values) {
            auto got = store.get(k);
            found += got.has_value();
            benchmark::DoNotOptimize(got);
        }
        if (found != rowsOf(0).values.size()) state.SkipWithError("store lost keys");
    }
}

void BM_LoadBare(benchmark::State& state, const Place* place) {
    createBareTable(*place);
    writeBare(*place, 0);
    for (auto _ : state) {
        sqlite3* db = openBare(*place);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &st, nullptr);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        size_t found = 0;
        for (const auto& [k, bytes] : rowsOf(0).bytes) {
            sqlite3_bind_text(st, 1, k.data(), static_cast<int>(k.size()), SQLITE_STATIC);
            if (sqlite3_step(st) == SQLITE_ROW) {
                const auto* p = static_cast<const uint8_t*>(sqlite3_column_blob(st, 0));
                std::vector<uint8_t> copy(p, p + sqlite3_column_bytes(st, 0));
                benchmark::DoNotOptimize(copy);
                ++found;
            }
            sqlite3_reset(st);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_finalize(st);
        sqlite3_close(db);
        if (found != rowsOf(0).bytes.size()) state.SkipWithError("bare lost keys");
    }
}

// ---- Quit and start-up, through the game's root on a headless stage ----

// A continuing game saved in the place; with `hugeRow`, the file also holds a 500 MB row of a
// key the game does not know.
void saveContinuingGame(const Place& place, bool hugeRow) {
    setUpGame(place, 0);
    KezMain::newGame = false;
    SaveLoadController().saveSO();
    if (!hugeRow) return;
    sqlite3* db = nullptr;
    sqlite3_open(place.gameFile().c_str(), &db);
    sqlite3_exec(db,
                 "INSERT OR IGNORE INTO kv(key, value) VALUES('zz_left_by_someone', "
                 "zeroblob(500000000))",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Quitting: the host's last deactivate, then the root taken down. With a pet it saves.
void BM_Quit(benchmark::State& state, const Place* place, bool withSave) {
    headless::FakeServices fakes;
    saveContinuingGame(*place, false);
    for (auto _ : state) {
        state.PauseTiming();
        savetest::freshProcess();
        auto h = std::make_unique<headless::StageHarness>();
        h->stage().addChild(std::make_shared<KezMain>());
        KezMain::newGame = !withSave;  // a new game has nothing to save yet
        state.ResumeTiming();
        h->stage().deactivate();
        h->stage().removeChildren();
        state.PauseTiming();
        h.reset();
        state.ResumeTiming();
    }
}

// The start-up of a continuing game: the root reads the file, loads the game and saves.
void BM_StartUp(benchmark::State& state, const Place* place, bool hugeRow) {
    headless::FakeServices fakes;
    saveContinuingGame(*place, hugeRow);
    for (auto _ : state) {
        state.PauseTiming();
        savetest::freshProcess();
        auto h = std::make_unique<headless::StageHarness>();
        state.ResumeTiming();
        h->stage().addChild(std::make_shared<KezMain>());
        if (KezMain::newGame) state.SkipWithError("not a continuing game");
        state.PauseTiming();
        h->stage().removeChildren();
        h.reset();
        state.ResumeTiming();
    }
}

// The same continuing game in a file whose table is sorted one way and declared another:
// every row scans, lookups by key miss, and the start-up must read it by scans, set it aside
// and write a new file.
std::string damagedContinuingGame(const Place& place) {
    saveContinuingGame(place, false);
    const fs::path file = place.gameFile();
    const fs::path whole = file.string() + ".whole";
    fs::rename(file, whole);
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    const std::string sql =
        "PRAGMA application_id=1296651891; PRAGMA user_version=1; CREATE TABLE kv(key TEXT "
        "PRIMARY KEY COLLATE NOCASE NOT NULL, value BLOB NOT NULL) WITHOUT ROWID; ATTACH '" +
        whole.string() +
        "' AS whole; INSERT INTO kv SELECT key, value FROM whole.kv; DETACH whole; PRAGMA "
        "writable_schema=ON; UPDATE sqlite_master SET sql = 'CREATE TABLE kv(key TEXT PRIMARY "
        "KEY NOT NULL, value BLOB NOT NULL) WITHOUT ROWID' WHERE name = 'kv';";
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    fs::remove(whole);
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Puts the bytes on the disk, the folder's entry too, so that the timed run does not pay for
// this setup's writes.
void writeSynced(const fs::path& file, const std::string& bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        std::perror("write");
    ::fsync(fd);
    ::close(fd);
    const int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

// The start-up of that damaged file; each run starts from the damaged bytes again.
void BM_StartUpDamaged(benchmark::State& state, const Place* place) {
    headless::FakeServices fakes;
    const std::string damaged = damagedContinuingGame(*place);
    const fs::path file = place->gameFile();
    for (auto _ : state) {
        state.PauseTiming();
        for (const auto& e : fs::directory_iterator(place->dir)) fs::remove_all(e.path());
        writeSynced(file, damaged);
        savetest::freshProcess();
        auto h = std::make_unique<headless::StageHarness>();
        state.ResumeTiming();
        h->stage().addChild(std::make_shared<KezMain>());
        state.PauseTiming();
        if (KezMain::newGame) state.SkipWithError("not a continuing game");
        if (!fs::exists(file.string() + ".corrupt-1")) state.SkipWithError("not set aside");
        h->stage().removeChildren();
        h.reset();
        state.ResumeTiming();
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The disk the saved game lives on, and a memory file system where syncing costs nothing,
    // which shows the work of each way on its own.
    Place disk(fs::temp_directory_path());
    std::vector<std::pair<std::string, const Place*>> places = {{"disk", &disk}};
    Place memory("/dev/shm");
    if (!memory.dir.empty()) places.emplace_back("memory", &memory);
    std::fprintf(stderr, "save: %zu keys, %zu bytes encoded\n", rowsOf(0).values.size(),
                 rowsOf(0).encodedSize);
    for (const auto& [label, place] : places) {
        const auto us = benchmark::kMicrosecond;
        benchmark::RegisterBenchmark(("Save/game/" + label).c_str(), BM_SaveGame, place)->Unit(us);
        benchmark::RegisterBenchmark(("Save/store/" + label).c_str(), BM_SaveStore, place)
            ->Unit(us);
        benchmark::RegisterBenchmark(("Save/bare/" + label).c_str(), BM_SaveBare, place)->Unit(us);
        benchmark::RegisterBenchmark(("Load/game/" + label).c_str(), BM_LoadGame, place)->Unit(us);
        benchmark::RegisterBenchmark(("Load/store/" + label).c_str(), BM_LoadStore, place)
            ->Unit(us);
        benchmark::RegisterBenchmark(("Load/bare/" + label).c_str(), BM_LoadBare, place)->Unit(us);
        // Each quit needs a game started first, outside the timing: a fixed count keeps the
        // untimed part from running for minutes.
        benchmark::RegisterBenchmark(("Quit/withSave/" + label).c_str(), BM_Quit, place, true)
            ->Unit(us)
            ->Iterations(50);
        benchmark::RegisterBenchmark(("Quit/noSave/" + label).c_str(), BM_Quit, place, false)
            ->Unit(us)
            ->Iterations(50);
    }
    // Each start-up gets its own file: the 500 MB one stays on the disk.
    static Place plain(fs::temp_directory_path()), huge(fs::temp_directory_path()),
        damaged(fs::temp_directory_path());
    benchmark::RegisterBenchmark("StartUp/plain/disk", BM_StartUp, &plain, false)
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(20);
    benchmark::RegisterBenchmark("StartUp/with500MBRow/disk", BM_StartUp, &huge, true)
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(20);
    benchmark::RegisterBenchmark("StartUp/damaged/disk", BM_StartUpDamaged, &damaged)
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(20);
    // The same two on a memory file system: the work of the scan and the rebuild, without the
    // disk's syncs of a new file.
    static Place plainInMemory("/dev/shm"), damagedInMemory("/dev/shm");
    if (!plainInMemory.dir.empty() && !damagedInMemory.dir.empty()) {
        benchmark::RegisterBenchmark("StartUp/plain/memory", BM_StartUp, &plainInMemory, false)
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(20);
        benchmark::RegisterBenchmark("StartUp/damaged/memory", BM_StartUpDamaged, &damagedInMemory)
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(20);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
