// The real game as a child process (SDL's dummy drivers, a temporary save folder): quitting,
// a locked or damaged save file and saves that cannot be written, checked in the file
// afterwards, key by key.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "GameProcess.h"

namespace {

using namespace hosttest;

class QuitAndSaveTest : public SavedPetTest {};

TEST_F(QuitAndSaveTest, EveryQuitSignalSavesBeforeTheGameEndsAndASecondOneWaitsForTheSave) {
    const struct {
        const char* what;
        int sig;
        bool twice;
    } cases[] = {
        {"SIGTERM", SIGTERM, false},
        {"SIGINT", SIGINT, false},
        {"SIGHUP", SIGHUP, false},
        {"SIGTERM twice", SIGTERM, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        savePetInProgress();
        Game game(prefs.path());
        pause(2.5);
        ASSERT_TRUE(game.running()) << game.errors();
        game.signal(c.sig);
        if (c.twice) game.signal(c.sig);
        EXPECT_EQ(game.wait(20), 0) << game.errors();
        expectPetKeptAndQuitSaved(snapshot());
    }
}

// Another program holds the file's lock while the game starts: the game waits, and takes the
// pet up once the file is free rather than start a new game over it.
TEST_F(QuitAndSaveTest, ABusyFileAtLaunchIsWaitedForAndThePetContinues) {
    savePetInProgress();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(saveFile().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    Game game(prefs.path());
    pause(2.5);
    EXPECT_TRUE(game.running()) << game.errors();
    EXPECT_TRUE(snapshot().empty());  // still locked
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    pause(1.5);
    game.signal(SIGTERM);
    EXPECT_EQ(game.wait(20), 0) << game.errors();
    expectPetKeptAndQuitSaved(snapshot());
}

TEST_F(QuitAndSaveTest, AFileThatStaysLockedEndsTheGameWithoutWritingIt) {
    savePetInProgress();
    const std::string before = bytesOf(saveFile());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(saveFile().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    Game game(prefs.path());
    const double limit = (KezMain::STARTUP_WAIT_LIMIT_MS + KezMain::EXIT_NOTICE_MS) / 1000;
    pause(2);
    game.signal(SIGTERM);  // quitting while it waits writes nothing either
    const auto status = game.wait(limit + 15);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(status.has_value());
    EXPECT_EQ(bytesOf(saveFile()), before);

    // Left alone, it says so and ends by itself.
    ASSERT_EQ(sqlite3_open(saveFile().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    Game alone(prefs.path());
    EXPECT_EQ(alone.wait(limit + 15), 1) << alone.errors();
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_NE(alone.errors().find("cannot be read"), std::string::npos) << alone.errors();
    EXPECT_EQ(bytesOf(saveFile()), before);
}

// The pet's keys are there, its new-game flag cannot be read: the pet continues.
TEST_F(QuitAndSaveTest, AnUnreadableNewGameFlagStillContinuesThePet) {
    savePetInProgress();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(saveFile().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE kv SET value = x'01ff' WHERE key = 'stored_newGame'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    saved.erase("stored_newGame");
    Game game(prefs.path());
    pause(2.5);
    game.signal(SIGTERM);
    EXPECT_EQ(game.wait(20), 0) << game.errors();
    expectPetKeptAndQuitSaved(snapshot());
}

TEST_F(QuitAndSaveTest, ADamagedFileIsSetAsideWholeAndThePlayerIsTold) {
    savePetInProgress();
    const std::string junk(5000, '\x5a');
    std::ofstream(saveFile(), std::ios::binary | std::ios::trunc) << junk;
    Game game(prefs.path());
    pause(2.5);
    game.signal(SIGTERM);
    EXPECT_EQ(game.wait(20), 0) << game.errors();
    fs::path aside = saveFile();
    aside += ".corrupt-1";
    EXPECT_EQ(bytesOf(aside), junk);
    EXPECT_NE(game.errors().find("set aside"), std::string::npos) << game.errors();
    EXPECT_EQ(snapshot().size(), 150u);  // a new game, saved beside it
}

// Saves that cannot be written are told, lose nothing and leave what is there untouched.
TEST_F(QuitAndSaveTest, ASaveThatCannotBeWrittenLeavesThePreviousFileUntouched) {
    const struct {
        const char* what;
        std::function<void(const fs::path& file)> spoil;
        std::function<void()> inChild;
        bool modes = false;  // needs file modes to hold
    } cases[] = {
        {"a read-only file", [](const fs::path& f) { chmod(f.c_str(), 0444); }, {}, true},
        {"a full disk", [](const fs::path&) {},
         [] {
             // The file may not grow: no journal can be written.
             signal(SIGXFSZ, SIG_IGN);
             rlimit one{1, 1};
             setrlimit(RLIMIT_FSIZE, &one);
         }},
        {"a link",
         [](const fs::path& f) {
             fs::path real = f;
             real += ".real";
             fs::rename(f, real);
             fs::create_symlink(real, f);
         },
         {}},
        {"a folder",
         [](const fs::path& f) {
             fs::path real = f;
             real += ".real";
             fs::rename(f, real);
             fs::create_directory(f);
         },
         {}},
    };
    const bool modesHold = !asRoot() || playerCanRun();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.modes && !modesHold) {
            GTEST_LOG_(INFO) << "skipped " << c.what
                             << ": run as root, and no other user can run the game";
            continue;
        }
        savePetInProgress();
        const fs::path file = saveFile();
        c.spoil(file);
        fs::path real = file;
        real += ".real";
        const fs::path kept = fs::is_regular_file(fs::symlink_status(file)) ? file : real;
        const std::string before = bytesOf(kept);
        Game game(prefs.path(), c.inChild, c.modes);
        pause(2.5);
        game.signal(SIGTERM);
        EXPECT_EQ(game.wait(20), 0) << game.errors();
        EXPECT_NE(game.errors().find("could not save"), std::string::npos) << game.errors();
        EXPECT_EQ(bytesOf(kept), before);
        fs::remove_all(file);
        fs::remove(real);
    }
}

// A read-only file at launch: the pet loads, its saves fail, and once the file can be written
// again the quit saves it all and says that saving works again.
TEST_F(QuitAndSaveTest, SavingThatWorksAgainWritesEverythingAndSaysSo) {
    if (asRoot() && !playerCanRun())
        GTEST_SKIP() << "run as root, and no other user can run the game";
    savePetInProgress();
    const fs::path file = saveFile();
    chmod(file.c_str(), 0444);
    Game game(prefs.path(), {}, true);
    pause(2.5);
    chmod(file.c_str(), 0644);
    game.signal(SIGTERM);
    EXPECT_EQ(game.wait(20), 0) << game.errors();
    EXPECT_NE(game.errors().find("could not save"), std::string::npos) << game.errors();
    EXPECT_NE(game.errors().find("saving works again"), std::string::npos) << game.errors();
    expectPetKeptAndQuitSaved(snapshot());
}

}  // namespace
