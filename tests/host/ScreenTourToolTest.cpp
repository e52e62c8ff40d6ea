// The screen-tour tool's command line, run as a child process in a folder of its own: usage on
// stdout for help, usage on stderr and exit 2 for an argument it does not take, nothing
// written either way; options go in any position.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/ImageDecoder.h"
#include "platform/desktop/DesktopHost.h"

namespace {

namespace fs = std::filesystem;

class ScreenTourTool : public ::testing::Test {
protected:
    fs::path dir =
        fs::temp_directory_path() /
        ("screen-tour-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::string out, err;

    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    static std::string read(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The exit code of the tool with these arguments, run in `dir`.
    int run(const std::string& args) {
        const std::string command = "cd '" + dir.string() + "' && '" MIV_SCREEN_TOUR_BINARY "' " +
                                    args + " >../" + dir.filename().string() + ".out 2>../" +
                                    dir.filename().string() + ".err";
        const int status = std::system(command.c_str());
        out = read(dir.string() + ".out");
        err = read(dir.string() + ".err");
        fs::remove(dir.string() + ".out");
        fs::remove(dir.string() + ".err");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    bool wroteNothing() const { return fs::is_empty(dir); }
};

TEST_F(ScreenTourTool, HelpPrintsUsageOnStdoutAndWritesNothing) {
    for (const char* args : {"-h", "--help", "shots --help", "--check -h"}) {
        SCOPED_TRACE(args);
        EXPECT_EQ(run(args), 0);
        EXPECT_EQ(out.rfind("usage: screen-tour", 0), 0u) << out;
        EXPECT_TRUE(err.empty()) << err;
        EXPECT_TRUE(wroteNothing());
    }
}

TEST_F(ScreenTourTool, AnArgumentItDoesNotTakeGivesUsageAndExitTwo) {
    for (const char* args :
         {"", "--check", "--tree --check", "shots --bogus", "shots 9", "shots x",
          "shots 1 intro extra", "shots --at", "shots --at 3", "shots --at 3,4,5", "shots --window",
          "shots --window 1080", "shots --window 0x0", "shots --window 1080x1920 intro extra",
          "--window 1080x1920"}) {
        SCOPED_TRACE(args);
        EXPECT_EQ(run(args), 2);
        EXPECT_EQ(err.rfind("usage: screen-tour", 0), 0u) << err;
        EXPECT_TRUE(wroteNothing());
    }
}

TEST_F(ScreenTourTool, OptionsGoAnywhereAroundTheFolderScaleAndFilter) {
    // A filter that matches no screen renders nothing and finds no fault.
    for (const char* args :
         {"--check shots 1 noSuchScreen", "shots --check 2.25 noSuchScreen --tree",
          "shots --window 1080x1920 noSuchScreen --check",
          "shots noSuchScreen --check --window 1080x1920 --at 10,10"}) {
        SCOPED_TRACE(args);
        EXPECT_EQ(run(args), 0) << err;
        EXPECT_TRUE(fs::is_directory(dir / "shots"));
        EXPECT_NE(out.find("0 faults"), std::string::npos) << out;
        fs::remove_all(dir / "shots");
    }
}

// A phone's window: the stage fitted to its width, the bars above and below in the window's
// colour, the screen itself between them.
TEST_F(ScreenTourTool, AWindowOfAnotherShapeShowsTheStageBetweenItsBars) {
    ASSERT_EQ(run("shots --window 1080x1920 startCardNameWide"), 0) << err;
    const auto shot = platform::decodeImageFile(dir / "shots" / "shell-startCardNameWide.png");
    ASSERT_EQ(shot.error, platform::ImageError::None);
    ASSERT_EQ(shot.bitmap.width(), 1080);
    ASSERT_EQ(shot.bitmap.height(), 1920);
    // 480 x 800 at 2.25 is 1080 x 1800: 60 pixels of bar above and below.
    for (int y : {0, 59, 1860, 1919})
        for (int x : {0, 540, 1079})
            EXPECT_EQ(shot.bitmap.getPixel32(x, y), platform::Viewport::BAR_COLOUR)
                << x << ", " << y;
    int screen = 0;
    for (int x = 0; x < 1080; x += 10)
        screen += shot.bitmap.getPixel32(x, 60) != platform::Viewport::BAR_COLOUR;
    EXPECT_GT(screen, 50) << "the stage's first row is drawn under the top bar";
}

}  // namespace
