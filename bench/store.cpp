// A whole save (150 keys) written and read back through the store, side by side with a bare
// SQLite transaction that writes and reads the same values already encoded. Both sides open
// and close the file each time, as the game does, with the same journal and sync settings.
// Run with --benchmark_repetitions=10 and compare the medians.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/KeyValueStore.h"
#include "platform/PreferencePaths.h"

using platform::KeyValueStore;
using platform::StoreValue;
namespace fs = std::filesystem;

namespace {

// Save and load use the same store name, so within one place's folder both work on the same store.
constexpr const char* NAME = "bench_store";

// 150 keys shaped like the game's: flags, numbers, texts, dates, a list of 121 numbers and
// inventories of a few hundred item references.
// The two saves differ in every number, so each save rewrites the pages it touches (SQLite
// skips rows whose bytes do not change).
std::vector<std::pair<std::string, StoreValue>> gameLikeSave(int variant) {
    std::vector<std::pair<std::string, StoreValue>> save;
    StoreValue::List workshop;
    // Runs on across all the loops, so no item name repeats: 5 * 6 * 3 * 4 = 360 names,
    // CosmeticHeadMod0 to CosmeticHeadMod359.
    int refs = 0;
    for (int a = 0; a < 5; ++a) {
        StoreValue::List mid;
        for (int b = 0; b < 6; ++b) {
            StoreValue::List leaves;
            for (int c = 0; c < 3; ++c) {
                std::vector<std::string> items;
                for (int i = 0; i < 4; ++i)
                    items.push_back("CosmeticHeadMod" + std::to_string(refs++));
                leaves.push_back(StoreValue::stringList(items));
            }
            mid.push_back(StoreValue::list(std::move(leaves)));
        }
        workshop.push_back(StoreValue::list(std::move(mid)));
    }
    save.emplace_back("stored_workshopInventory", StoreValue::list(std::move(workshop)));
    save.emplace_back(
        "stored_consumableInventory",
        StoreValue::list({StoreValue::stringList(std::vector<std::string>(12, "Battery01")),
                          StoreValue::stringList(std::vector<std::string>(5, "Kit02"))}));
    StoreValue::List scores;
    // The variant shifts every score: entry 2 is 75 in variant 0 and 76 in variant 1.
    for (int i = 0; i < 121; ++i) scores.push_back(StoreValue::number(i * 37.5 + variant));
    save.emplace_back("stored_Player_topScores", StoreValue::list(std::move(scores)));
    save.emplace_back("stored_dontShowAgain",
                      StoreValue::stringList({"gameScreen", "store", "workshop"}));
    save.emplace_back("stored_dateOfExit", StoreValue::date(1700000000123.0 + variant));
    save.emplace_back("stored_dateOfReturn", StoreValue::null());
    save.emplace_back("stored_importedBG", StoreValue::null());
    // Seven keys are in by now, so the filler runs from i = 7 to 149. The size serves as the
    // index, which keeps the keys unique and means each pass must add exactly one entry. For
    // example, 7 gives the string "Core007", 8 the number 10, 9 the boolean true and 10 the
    // integer 10.
    while (save.size() < 150) {
        const size_t i = save.size();
        const std::string key = "stored_Kez_field" + std::to_string(i);
        switch (i % 4) {
            case 0:
                save.emplace_back(key, StoreValue::number(i * 1.25));
                break;
            case 1:
                save.emplace_back(key, StoreValue::boolean(i % 3 == 0));
                break;
            case 2:
                save.emplace_back(key, StoreValue::integer(static_cast<int32_t>(i)));
                break;
            default:
                save.emplace_back(key, StoreValue::string("Core00" + std::to_string(i)));
                break;
        }
    }
    return save;
}

// Both variants are built on the first call and kept for the life of the program, so later calls
// cost only a lookup. The lowest bit picks the variant, so callers can pass an ever-growing
// counter: 1, 2, 3 gives saves 1, 0, 1.
const std::vector<std::pair<std::string, StoreValue>>& theSave(int variant = 0) {
    static const auto saves = std::array{gameLikeSave(0), gameLikeSave(1)};
    return saves[variant & 1];
}

// Runs theSave through the store's own encoder once, keeping the key order, so the bare side pays
// for no encoding while it is timed. Each value in gameLikeSave must be one that encodes, since
// the result is dereferenced directly.
const std::vector<std::pair<std::string, std::vector<uint8_t>>>& encodedSave(int variant = 0) {
    static const auto encoded = [] {
        std::array<std::vector<std::pair<std::string, std::vector<uint8_t>>>, 2> out;
        for (int i = 0; i < 2; ++i)
            for (const auto& [k, v] : theSave(i))
                out[i].emplace_back(k, *platform::encodeStoreValue(v));
        return out;
    }();
    return encoded[variant & 1];
}

// Each place gets its own folder; the store and the bare table live in separate files.
struct Place {
    // Stays empty when the folder could not be made; main relies on this to leave a place out.
    // Pass a Place by pointer or reference, as a copy would delete the folder when it goes out of
    // scope.
    fs::path dir;
    explicit Place(const fs::path& base) {
        std::string tmpl = (base / "miv-bench-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so it needs a writable buffer, and tmpl then
        // holds the real path.
        if (mkdtemp(tmpl.data())) dir = tmpl;
    }
    ~Place() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }
    fs::path bareFile() const { return dir / "bare.db"; }
};

// The caller owns the returned connection and closes it.
sqlite3* openBare(const Place& place) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(place.bareFile().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                    nullptr);
    // SQLite keeps the synchronous setting per connection, not in the file, so it has to be set on
    // every open.
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL", nullptr, nullptr,
                 nullptr);
    return db;
}

void BM_SaveStore(benchmark::State& state, const Place* place) {
    // The folder is a process-wide setting and the places take turns, so it is set before any
    // store is opened here.
    platform::setPreferenceDir(place->dir);
    int variant = 0;
    for (auto _ : state) {
        KeyValueStore store(NAME);
        // Stepping the variant makes consecutive saves differ: the first iteration writes save 1,
        // the next save 0.
        for (const auto& [k, v] : theSave(++variant)) store.set(k, v);
        if (!store.flush()) state.SkipWithError(store.lastError().c_str());
    }
}

// One bare save: the encoded values in one transaction.
bool writeBare(const Place& place, int variant) {
    sqlite3* db = openBare(place);
    sqlite3_stmt* st = nullptr;
    // The table must already exist for this to compile. From the second save on the keys are
    // present, so the upsert takes its UPDATE branch.
    sqlite3_prepare_v2(db,
                       "INSERT INTO kv(key, value) VALUES(?1, ?2) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                       -1, &st, nullptr);
    // One transaction around all the rows means one synced commit instead of one per key.
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const auto& [k, bytes] : encodedSave(variant)) {
        // SQLITE_STATIC makes SQLite use the bytes without copying them, which holds because
        // encodedSave's data is never moved or freed.
        sqlite3_bind_text(st, 1, k.data(), static_cast<int>(k.size()), SQLITE_STATIC);
        sqlite3_bind_blob(st, 2, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    const bool ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    // Finalize comes first: sqlite3_close refuses to close a connection that still has an open
    // statement.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return ok;
}

// Called at the start of both bare benchmarks, which share a file and may be started several
// times, hence IF NOT EXISTS.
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

void BM_LoadStore(benchmark::State& state, const Place* place) {
    platform::setPreferenceDir(place->dir);
    {
        // Filled outside the timed loop; the block ends the writing store's life before the first
        // read-only one opens.
        KeyValueStore store(NAME);
        for (const auto& [k, v] : theSave()) store.set(k, v);
        store.flush();
    }
    for (auto _ : state) {
        KeyValueStore store(NAME, KeyValueStore::Mode::ReadOnly);
        size_t found = 0;
        for (const auto& [k, v] : theSave()) {
            auto got = store.get(k);
            // The two keys holding a null value must also come back as present for the count to
            // reach 150.
            found += got.has_value();
            benchmark::DoNotOptimize(got);
        }
        if (found != theSave().size()) state.SkipWithError("store lost keys");
    }
}

void BM_LoadBare(benchmark::State& state, const Place* place) {
    createBareTable(*place);
    writeBare(*place, 0);
    for (auto _ : state) {
        sqlite3* db = openBare(*place);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &st, nullptr);
        // Without a surrounding transaction, each SELECT would take and release the file lock by
        // itself.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        size_t found = 0;
        for (const auto& [k, bytes] : encodedSave()) {
            sqlite3_bind_text(st, 1, k.data(), static_cast<int>(k.size()), SQLITE_STATIC);
            if (sqlite3_step(st) == SQLITE_ROW) {
                const auto* p = static_cast<const uint8_t*>(sqlite3_column_blob(st, 0));
                // The blob pointer is valid only until the statement is stepped or reset, so the
                // bytes are copied out first.
                std::vector<uint8_t> copy(p, p + sqlite3_column_bytes(st, 0));
                benchmark::DoNotOptimize(copy);
                ++found;
            }
            sqlite3_reset(st);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_finalize(st);
        sqlite3_close(db);
        if (found != encodedSave().size()) state.SkipWithError("bare lost keys");
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The disk the saved game lives on, and a memory file system where syncing costs nothing,
    // which shows the store's own work.
    Place disk(fs::temp_directory_path());
    // The benchmarks keep these pointers, so both Place objects must outlive the run; their
    // folders go when main returns.
    std::vector<std::pair<std::string, const Place*>> places = {{"disk", &disk}};
    Place memory("/dev/shm");
    if (!memory.dir.empty()) places.emplace_back("memory", &memory);
    // This first call to encodedSave also builds both static tables before any timing starts.
    std::fprintf(stderr, "save: %zu keys, %zu bytes encoded\n", encodedSave().size(), [] {
        size_t n = 0;
        for (const auto& [k, b] : encodedSave()) n += k.size() + b.size();
        return n;
    }());
    for (const auto& [label, place] : places) {
        // Labels complete the names, as in "Save/store/disk", so a benchmark filter can pick one
        // side or one place.
        benchmark::RegisterBenchmark(("Save/store/" + label).c_str(), BM_SaveStore, place)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Save/bare/" + label).c_str(), BM_SaveBare, place)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Load/store/" + label).c_str(), BM_LoadStore, place)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Load/bare/" + label).c_str(), BM_LoadBare, place)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
