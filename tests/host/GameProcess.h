#pragma once
// The real game as a child process for the host tests (SDL's dummy drivers, a temporary save
// folder), what they read from its save file, and a fixture that saves a pet in progress.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "KezMain.h"
#include "controllers/SaveLoadController.h"
#include "headless/FakeServices.h"
#include "headless/SaveLoadTestState.h"
#include "headless/TempPrefDir.h"
#include "platform/KeyValueStore.h"

namespace hosttest {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Snapshot = std::map<std::string, platform::StoreValue>;

// Root writes through file modes: where they matter, a test run as root plays the game as an
// ordinary user, who owns the save folder.
constexpr uid_t PLAYER = 65534;

inline bool asRoot() {
    return geteuid() == 0;
}

inline void handToPlayer(const fs::path& dir) {
    lchown(dir.c_str(), PLAYER, PLAYER);
    for (const auto& e : fs::recursive_directory_iterator(dir))
        lchown(e.path().c_str(), PLAYER, PLAYER);
}

inline bool dropToPlayer() {
    return setgroups(0, nullptr) == 0 && setgid(PLAYER) == 0 && setuid(PLAYER) == 0;
}

// Whether the ordinary user can reach the game and its assets from here.
inline bool playerCanRun() {
    const pid_t pid = fork();
    if (pid == 0)
        _exit(dropToPlayer() && access(MIV_GAME_BINARY, X_OK) == 0 &&
                      access(MIV_ASSET_DIR, R_OK | X_OK) == 0
                  ? 0
                  : 1);
    int st = 0;
    waitpid(pid, &st, 0);
    return WIFEXITED(st) && WEXITSTATUS(st) == 0;
}

// A run of the game.
class Game {
public:
    Game(const fs::path& prefs, std::function<void()> inChild = {}, bool asPlayer = false) {
        asPlayer = asPlayer && asRoot();
        if (asPlayer) handToPlayer(prefs);
        int err[2];
        if (pipe(err) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(err[1], STDERR_FILENO);
            close(err[0]);
            close(err[1]);
            setenv("MIV_PREF_DIR", prefs.c_str(), 1);
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            if (inChild) inChild();
            if (asPlayer && !dropToPlayer()) _exit(126);
            execl(MIV_GAME_BINARY, MIV_GAME_BINARY, static_cast<char*>(nullptr));
            _exit(127);
        }
        close(err[1]);
        err_ = err[0];
        fcntl(err_, F_SETFL, O_NONBLOCK);
    }
    ~Game() {
        if (pid_ > 0 && !status_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (err_ >= 0) close(err_);
    }

    void signal(int sig) const { kill(pid_, sig); }
    // The exit status, or nothing when the game is still running after `seconds`.
    std::optional<int> wait(double seconds) {
        const auto until = Clock::now() + std::chrono::duration<double>(seconds);
        while (!status_) {
            drain();
            int st = 0;
            if (waitpid(pid_, &st, WNOHANG) == pid_) {
                status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
                break;
            }
            if (Clock::now() > until) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        drain();
        return status_;
    }
    bool running() { return !wait(0).has_value(); }
    const std::string& errors() const { return errors_; }

private:
    void drain() {
        char buf[4096];
        for (ssize_t n; (n = read(err_, buf, sizeof buf)) > 0;) errors_.append(buf, size_t(n));
    }
    pid_t pid_ = -1;
    int err_ = -1;
    std::optional<int> status_;
    std::string errors_;
};

inline void pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

inline fs::path saveFile() {
    return platform::KeyValueStore::pathFor(KezMain::SHARED_OBJECT);
}

inline std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every key of the file, read as the test process reads it.
inline Snapshot snapshot(const fs::path& file = saveFile()) {
    Snapshot out;
    platform::KeyValueStore store(file.stem().string(), platform::KeyValueStore::Mode::ReadOnly);
    for (const auto& key : store.keys()) out.emplace(key, *store.get(key));
    return out;
}

// What playing a little and quitting changes in a continuing game: the dates, the countdowns
// of the launch's activate and the quit's deactivate, and what the pet's clock moves.
inline const std::set<std::string>& changedByPlay() {
    static const std::set<std::string> keys = [] {
        std::set<std::string> k = {"stored_dateOfExit", "stored_dateOfReturn", "stored_showAd",
                                   "stored_stepsToRatePopup", "stored_nextScreen"};
        for (const auto& e : SaveLoadController::keys())
            if (e.group == SaveLoadController::Group::Pet ||
                e.group == SaveLoadController::Group::Brain)
                k.insert(e.key);
        return k;
    }();
    return keys;
}

class SavedPetTest : public ::testing::Test {
protected:
    headless::TempPrefDir prefs;
    headless::FakeServices fakes;
    Snapshot saved;
    double launchedAt = 0;

    // A pet in progress, saved as the game saves it.
    void savePetInProgress() {
        savetest::freshProcess();
        savetest::gameInProgress();
        KezMain::stepsToRatePopup = 3;
        KezMain::showAd = 3;
        KezMain::dontWantToRate = false;
        KezMain::alreadyRated = false;
        KezMain::dateOfExit = nowMs();  // left today: no daily bonus at the launch
        ASSERT_TRUE(SaveLoadController().saveSO());
        saved = snapshot();
        ASSERT_EQ(saved.size(), 150u);
        launchedAt = nowMs();
    }
    static double nowMs() {
        return std::chrono::duration<double, std::milli>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
    // The file holds the saved pet, key by key, with what the run and its quit changed.
    void expectPetKeptAndQuitSaved(const Snapshot& now) {
        ASSERT_EQ(now.size(), 150u);
        for (const auto& [key, value] : saved) {
            if (changedByPlay().count(key)) continue;
            ASSERT_TRUE(now.count(key)) << key;
            EXPECT_TRUE(now.at(key) == value) << key;
        }
        // The launch's activate counted the advert down, the quit's deactivate the rating.
        EXPECT_EQ(now.at("stored_showAd").asInt(), 2);
        EXPECT_EQ(now.at("stored_stepsToRatePopup").asInt(), 2);
        const auto exit = now.at("stored_dateOfExit").asDate();
        ASSERT_TRUE(exit);
        EXPECT_GT(*exit, launchedAt);
        EXPECT_LE(*exit, nowMs());
        EXPECT_TRUE(now.at("stored_newGame").asBoolean() == false);
        // The intro of a continuing game, or the game screen it leads to.
        const std::string* screen = now.at("stored_nextScreen").asString();
        ASSERT_TRUE(screen);
        EXPECT_TRUE(*screen == KezMain::INTRO_SCREEN || *screen == KezMain::GAME_SCREEN) << *screen;
    }
};

}  // namespace hosttest
