// The real game launched on damaged, foreign and newer save files: afterwards the same pet has
// continued, or the file was set aside whole and the player told, and the quit's save worked;
// a file is never replaced without a copy, and a newer version's file is never written.
#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <regex>

#include "GameProcess.h"

namespace {

using namespace hosttest;
using platform::StoreValue;

enum class Outcome {
    Continues,  // the same pet, field by field, and no copy
    Either,     // the same pet, or the file set aside whole and the player told
    SetAside,   // the file set aside whole and the player told
    Newer,      // told, closed with status 1, the file byte for byte
    Denied,     // told in plain words, closed with status 1, the file byte for byte
};

struct Case {
    const char* what;
    std::function<void(const fs::path& file)> spoil;
    Outcome outcome;
    const char* told = nullptr;  // on stderr
    // Keys the spoiling itself changed, which the game repairs: not compared with the pet's.
    std::vector<std::string> repaired = {};
};

void sql(const fs::path& file, const std::string& statements) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &err), SQLITE_OK)
        << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

void cutTo(const fs::path& file, double fraction, int less = 0) {
    fs::resize_file(file, static_cast<uintmax_t>(fs::file_size(file) * fraction) - less);
}

void flipBit(const fs::path& file, size_t at, int bit = 0) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekg(static_cast<std::streamoff>(at));
    char c = 0;
    f.get(c);
    c = static_cast<char>(c ^ (1 << bit));
    f.seekp(static_cast<std::streamoff>(at));
    f.put(c);
}

int pageSize(const fs::path& file) {
    const std::string head = bytesOf(file).substr(16, 2);
    return (static_cast<unsigned char>(head[0]) << 8) | static_cast<unsigned char>(head[1]);
}

int rootPage(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = 'kv'", -1, &s, nullptr);
    const int root = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : 0;
    sqlite3_finalize(s);
    sqlite3_close(db);
    return root;
}

// A bit of a key's bytes, in its first or in every place the file holds it.
void flipKey(const fs::path& file, const std::string& key, bool everywhere) {
    const std::string bytes = bytesOf(file);
    for (size_t at = bytes.find(key); at != std::string::npos; at = bytes.find(key, at + 1)) {
        flipBit(file, at + key.size() - 2, 1);
        if (!everywhere) break;
    }
}

const double INF = std::numeric_limits<double>::infinity();

std::function<void(const fs::path&)> clockKeys(double bad) {
    return [bad](const fs::path& file) {
        platform::KeyValueStore store(file.stem().string());
        store.set("stored_Kez_timeOfPreviousTick", StoreValue::number(bad));
        for (const char* key : {"stored_referenceTime", "stored_dateOfExit", "stored_dateOfReturn"})
            store.set(key, StoreValue::date(bad));
        ASSERT_TRUE(store.flush());
    };
}

bool allFinite(const StoreValue& v) {
    if (auto n = v.asNumber()) return std::isfinite(*n);
    if (auto d = v.asDate()) return std::isfinite(*d);
    if (const auto* list = v.asList())
        for (const auto& e : *list)
            if (!allFinite(e)) return false;
    return true;
}

class DamagedSaveTest : public SavedPetTest {
protected:
    void run(const Case& c, bool asPlayer = false) {
        SCOPED_TRACE(c.what);
        savePetInProgress();
        const fs::path file = saveFile();
        c.spoil(file);
        for (const auto& key : c.repaired) saved.erase(key);
        const std::string spoilt = bytesOf(file);
        Game game(prefs.path(), {}, asPlayer);
        if (c.outcome == Outcome::Newer || c.outcome == Outcome::Denied) {
            // Told at once, and closed without waiting for a lock that is not there.
            EXPECT_EQ(game.wait(KezMain::EXIT_NOTICE_MS / 1000 + 5), 1) << game.errors();
            EXPECT_EQ(bytesOf(file), spoilt);
            EXPECT_EQ(std::distance(fs::directory_iterator(prefs.path()), {}), 1);
        } else {
            pause(2);
            game.signal(SIGTERM);
            EXPECT_EQ(game.wait(20), 0) << game.errors();
            EXPECT_EQ(game.errors().find("could not save"), std::string::npos) << game.errors();
            checkAfterwards(c, spoilt, game.errors());
        }
        if (c.told) {
            EXPECT_NE(game.errors().find(c.told), std::string::npos) << game.errors();
        }
        fs::remove_all(prefs.path());
        fs::create_directories(prefs.path());
    }

    void checkAfterwards(const Case& c, const std::string& spoilt, const std::string& errors) {
        static const std::regex setAside("set aside as (\\S+); (\\d+) of its");
        std::smatch m;
        const bool aside = std::regex_search(errors, m, setAside);
        const Snapshot now = snapshot();
        for (const auto& k : SaveLoadController::keys()) ASSERT_TRUE(now.count(k.key)) << k.key;
        if (c.outcome == Outcome::Continues) {
            EXPECT_FALSE(aside) << errors;
        }
        if (c.outcome == Outcome::SetAside) {
            EXPECT_TRUE(aside) << errors;
        }
        if (!aside) {
            // Nothing set aside: the file must still hold the same pet, with finite numbers.
            expectPetKeptAndQuitSaved(now);
            for (const auto& [key, value] : now) EXPECT_TRUE(allFinite(value)) << key;
            return;
        }
        // The copy is the file as it was found, and the game said so.
        EXPECT_EQ(bytesOf(m[1].str()), spoilt);
        const size_t kept = std::stoul(m[2].str());
        size_t same = 0;
        for (const auto& [key, value] : saved)
            if (!changedByPlay().count(key) && now.at(key) == value) ++same;
        // What the game says it kept is in the new file; a page cut short reads as zeros, so
        // one value on it may have changed and still decode.
        EXPECT_GE(same + changedByPlay().size() + 1, kept);
    }
};

TEST_F(DamagedSaveTest, CutShortAtSeveralLengths) {
    const Case cases[] = {
        {"a quarter", [](const fs::path& f) { cutTo(f, 0.25); }, Outcome::SetAside},
        {"a half", [](const fs::path& f) { cutTo(f, 0.5); }, Outcome::SetAside},
        {"three quarters", [](const fs::path& f) { cutTo(f, 0.75); }, Outcome::Either},
        {"one byte", [](const fs::path& f) { cutTo(f, 1, 1); }, Outcome::Either},
    };
    for (const auto& c : cases) run(c);
}

TEST_F(DamagedSaveTest, FlippedBits) {
    const Case cases[] = {
        {"the page count of the header", [](const fs::path& f) { flipBit(f, 30, 2); },
         Outcome::Either},
        {"the first page's tree header", [](const fs::path& f) { flipBit(f, 103, 3); },
         Outcome::Either},
        {"the table's root page",
         [](const fs::path& f) {
             const int page = pageSize(f);
             flipBit(f, static_cast<size_t>(rootPage(f) - 1) * page + page - 40, 4);
         },
         Outcome::Either},
        {"one place of a key", [](const fs::path& f) { flipKey(f, "stored_Kez_dustLevel", false); },
         Outcome::Either},
        {"every place of a key",
         [](const fs::path& f) { flipKey(f, "stored_Kez_corruption", true); }, Outcome::Either},
    };
    for (const auto& c : cases) run(c);
}

TEST_F(DamagedSaveTest, ValuesThatCannotBeRead) {
    const Case cases[] = {
        {"every value of a newer version",
         [](const fs::path& f) { sql(f, "UPDATE kv SET value = x'02' || substr(value, 2)"); },
         Outcome::Newer, "newer version"},
        {"every value cut by a byte",
         [](const fs::path& f) {
             sql(f, "UPDATE kv SET value = substr(value, 1, length(value) - 1)");
         },
         Outcome::SetAside},
        {"every value empty", [](const fs::path& f) { sql(f, "UPDATE kv SET value = x''"); },
         Outcome::SetAside},
    };
    for (const auto& c : cases) run(c);
}

TEST_F(DamagedSaveTest, TablesOfAnotherShapeAndJournalsThatAreNotFiles) {
    const Case cases[] = {
        {"a table without its key",
         [](const fs::path& f) {
             sql(f,
                 "CREATE TABLE t(key TEXT, value BLOB); INSERT INTO t SELECT * FROM kv; "
                 "DROP TABLE kv; ALTER TABLE t RENAME TO kv;");
         },
         Outcome::Continues, "rebuilt"},
        {"a renamed table", [](const fs::path& f) { sql(f, "ALTER TABLE kv RENAME TO store"); },
         Outcome::Continues, "rebuilt"},
        {"a journal that is a link",
         [](const fs::path& f) {
             fs::create_symlink(f.parent_path() / "nowhere", f.string() + "-journal");
         },
         Outcome::Either, "set aside"},
        {"a journal that is a folder",
         [](const fs::path& f) { fs::create_directory(f.string() + "-journal"); }, Outcome::Either,
         "set aside"},
    };
    for (const auto& c : cases) run(c);
}

TEST_F(DamagedSaveTest, ClockKeysThatAreNoTime) {
    for (const double bad : {INF, -INF, std::nan("")}) {
        const std::string what = "clock keys at " + std::to_string(bad);
        run({what.c_str(), clockKeys(bad), Outcome::Continues, nullptr, {"stored_referenceTime"}});
    }
}

TEST_F(DamagedSaveTest, AFileTheGameMayNotReadIsToldAndLeftAlone) {
    if (asRoot() && !playerCanRun())
        GTEST_SKIP() << "run as root, and no other user can run the game";
    run({"mode 000", [](const fs::path& f) { chmod(f.c_str(), 0); }, Outcome::Denied,
         "may not open"},
        true);
}

}  // namespace
