// The command lines of the tools besides the screen tour (the drawing tools and the scripts of
// tools/), each run as a child process in a folder of its own: usage on stdout for -h or --help
// wherever it stands, usage on stderr and exit 2 for an argument the tool does not take, nothing
// written either way; the arguments a tool does take still draw.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Python tools are skipped where python3 is missing. Shell and Python tools share one list of help
// arguments, while the two programs have lists of their own.
enum class Kind { Program, Shell, Python };
struct Tool {
    std::string name;     // as its usage names it
    std::string command;  // how the test runs it
    Kind kind;
};

// Each command carries its own single quotes, because run() pastes it into a shell line and a path
// with blanks must stay one word. The name has two uses: it must follow "usage: " in the tool's
// output, and it selects the tool's argument lists in the tests below.
const std::vector<Tool>& tools() {
    static const std::vector<Tool> all = {
        {"render-symbol", "'" MIV_RENDER_SYMBOL_BINARY "'", Kind::Program},
        {"tile-sheet", "'" MIV_TILE_SHEET_BINARY "'", Kind::Program},
        {"tools/make-sounds", "'" MIV_TOOLS_DIR "/make-sounds'", Kind::Shell},
        {"tools/install-deps", "'" MIV_TOOLS_DIR "/install-deps'", Kind::Shell},
        {"tools/make-thumbnails", "'" MIV_TOOLS_DIR "/make-thumbnails'", Kind::Python},
        {"tools/make-pet-art/make-pet-art", "'" MIV_TOOLS_DIR "/make-pet-art/make-pet-art'",
         Kind::Python},
        {"tools/make-controls", "'" MIV_TOOLS_DIR "/make-controls'", Kind::Python},
        {"tools/make-store-icons", "'" MIV_TOOLS_DIR "/make-store-icons'", Kind::Python},
    };
    return all;
}

class ToolCommandLine : public ::testing::Test {
protected:
    // The process id and the fixture's address keep test processes running side by side out of
    // each other's folders.
    fs::path dir = fs::temp_directory_path() / ("tool-args-" + std::to_string(::getpid()) + "-" +
                                                std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::string out, err;

    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override {
        // The two output files lie beside the folder, not in it, so removing the folder does not
        // remove them.
        fs::remove_all(dir);
        fs::remove(dir.string() + ".out");
        fs::remove(dir.string() + ".err");
    }

    static std::string read(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The exit code of the command with these arguments, run in `dir`.
    int run(const std::string& command, const std::string& args) {
        // Output goes to files outside the folder, so that fs::is_empty(dir) sees only what the
        // tool itself wrote. The arguments are left unquoted for the shell to split: "Heart 1
        // out.png -h" arrives as four arguments, and "" as none.
        const std::string line = "cd '" + dir.string() + "' && " + command + " " + args + " >'" +
                                 dir.string() + ".out' 2>'" + dir.string() + ".err'";
        const int status = std::system(line.c_str());
        out = read(dir.string() + ".out");
        err = read(dir.string() + ".err");
        // An end by signal has no exit code; it becomes -1, which matches neither 0 nor 2.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static bool pythonMissing() { return std::system("command -v python3 >/dev/null") != 0; }
};

TEST_F(ToolCommandLine, HelpAnywherePrintsUsageOnStdoutAndWritesNothing) {
    const bool noPython = pythonMissing();
    for (const auto& t : tools()) {
        if (t.kind == Kind::Python && noPython) continue;
        std::vector<std::string> argsList = {"-h", "--help"};
        if (t.name == "render-symbol")
            argsList = {"-h", "--help", "Heart 1 out.png -h", "x --help"};
        if (t.name == "tile-sheet") argsList = {"-h", "out.png worn --help", "--bogus -h"};
        // "extra" is itself refused by these scripts in the next test, so "extra -h" shows that
        // help wins over a wrong argument standing before it.
        if (t.kind != Kind::Program) argsList = {"-h", "--help", "extra -h"};
        for (const auto& args : argsList) {
            SCOPED_TRACE(t.name + " " + args);
            EXPECT_EQ(run(t.command, args), 0) << err;
            // rfind with position 0 can match only at the start, so this is a prefix test: a
            // warning printed ahead of the usage fails it.
            EXPECT_EQ(out.rfind("usage: " + t.name, 0), 0u) << out;
            EXPECT_TRUE(err.empty()) << err;
            EXPECT_TRUE(fs::is_empty(dir));
        }
    }
}

TEST_F(ToolCommandLine, AnArgumentItDoesNotTakeGivesUsageAndExitTwo) {
    const bool noPython = pythonMissing();
    // Keyed by Tool::name. A tool with no entry here, which means each of the scripts, keeps the
    // two general arguments set in the loop below.
    const std::vector<std::pair<std::string, std::vector<std::string>>> wrong = {
        {"render-symbol",
         {"", "Heart", "Heart 1", "Heart one out.png", "Heart 1 out.png 0", "Heart 1 out.png 9",
          "Heart 1 out.png big", "Heart 1 out.png 2 extra", "--bogus Heart 1 out.png",
          "Heart 1 out.png -v"}},
        {"tile-sheet",
         {"", "out.png sheet", "out.png store Game 0", "out.png store Game three",
          "out.png store Game 2.5", "out.png store Game 3 0", "out.png store Game 3 9",
          "out.png store Game 3 1 extra", "--bogus out.png", "out.png --worn"}},
    };
    for (const auto& t : tools()) {
        if (t.kind == Kind::Python && noPython) continue;
        std::vector<std::string> argsList = {"extra", "--bogus"};
        // A name that matches no tool would be passed over silently, so an entry has to be spelled
        // exactly as in tools().
        for (const auto& [name, list] : wrong)
            if (name == t.name) argsList = list;
        for (const auto& args : argsList) {
            SCOPED_TRACE(t.name + " " + args);
            EXPECT_EQ(run(t.command, args), 2);
            EXPECT_EQ(err.rfind("usage: " + t.name, 0), 0u) << err;
            EXPECT_TRUE(fs::is_empty(dir));
        }
    }
}

TEST_F(ToolCommandLine, TheArgumentsAToolTakesStillDraw) {
    for (const auto& [command, args] : std::vector<std::pair<std::string, std::string>>{
             {"'" MIV_RENDER_SYMBOL_BINARY "'", "TutorialsMenu 1 out.png 0.5"},
             {"'" MIV_TILE_SHEET_BINARY "'", "out.png owned @1:3 2 0.5"}}) {
        SCOPED_TRACE(args);
        EXPECT_EQ(run(command, args), 0) << err;
        // A missing file counts as 0 bytes, which fails the check instead of letting file_size
        // throw. More than 100 bytes rules out an empty or barely started picture.
        EXPECT_GT(fs::exists(dir / "out.png") ? fs::file_size(dir / "out.png") : 0u, 100u);
        // Both commands write the same file name; without this the second could pass on the first
        // one's picture.
        fs::remove(dir / "out.png");
    }
    // Each run overwrites out, so after the loop it holds the tile sheet's output.
    EXPECT_NE(out.find("3 tiles"), std::string::npos) << out;
}

}  // namespace
