/*
 * Runs the desktop image picker against shell scripts that stand in for zenity and kdialog, so no
 * real dialog opens. A test writes its scripts into a temporary folder of its own, gives one to a
 * picker, or lets the picker find it, and then polls until the callback brings an answer. The
 * scripts leave traces in that folder, such as the arguments they got or a line per run, and the
 * tests read these back to see what the picker really started.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/desktop/DialogImagePicker.h"

namespace {

namespace fs = std::filesystem;
using platform::PickResult;

class DialogImagePickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep test runs that go on side by side out of each
        // other's files.
        dir = fs::temp_directory_path() /
              ("miv_picker_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A stand-in dialog: writes each argument it gets on its own line, prints `answer`, exits.
    fs::path fakeDialog(const std::string& name, const std::string& answer, int exitCode) {
        // `name` may hold a subfolder, as in "a/kdialog"; the test must have made that folder
        // first, since opening the stream does not create it.
        const fs::path p = dir / name;
        // The answer stands in single quotes in the script, so $(...) and backquotes in it stay
        // text, but a single quote would end it early. The temporary stream closes at the end of
        // the statement; a script still open for writing could not be started.
        std::ofstream(p) << "#!/bin/sh\n"
                         << "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '"
                         << (dir / "args").string() << "'; done\n"
                         << "printf '%s' '" << answer << "'\n"
                         << "exit " << exitCode << "\n";
        ::chmod(p.c_str(), 0755);
        return p;
    }

    // Starts a pick and polls every 5 ms, for at most 10 seconds, until the callback has run. An
    // answer given inside pick() itself also counts, as the loop is then skipped.
    PickResult pickAndWait(platform::ImagePicker& picker) {
        // No test expects the path "unset", so a result that was never filled in shows up.
        PickResult got{PickResult::Kind::Chosen, "unset"};
        int answers = 0;
        picker.pick([&](const PickResult& r) {
            got = r;
            ++answers;
        });
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (answers == 0 && std::chrono::steady_clock::now() < until) {
            picker.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Fails with 0 when the wait ran out and with 2 when one pick was answered twice.
        EXPECT_EQ(answers, 1);
        EXPECT_FALSE(picker.isPicking());
        return got;
    }

    // The script appends, so several runs in one test add up here; without any run the result is
    // empty.
    std::string argsSeen() {
        std::ifstream in(dir / "args");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir;
};

TEST_F(DialogImagePickerTest, FindsZenityBeforeKdialogOnlyInAbsoluteFolders) {
    fs::create_directories(dir / "a");
    fs::create_directories(dir / "b");
    EXPECT_FALSE(platform::findDialogProgram("").has_value());
    EXPECT_FALSE(platform::findDialogProgram((dir / "a").string()).has_value());

    fakeDialog("a/kdialog", "", 0);
    // Two colons in a row make an empty entry, which a shell would take for the current folder.
    auto found = platform::findDialogProgram((dir / "a").string() + "::" + (dir / "b").string());
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->kind, platform::DialogProgram::Kind::Kdialog);

    fakeDialog("b/zenity", "", 0);
    // Zenity in the later folder wins over kdialog in the earlier one: the kind of program counts
    // before the order of folders.
    found = platform::findDialogProgram((dir / "a").string() + ":" + (dir / "b").string());
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->kind, platform::DialogProgram::Kind::Zenity);
    EXPECT_EQ(found->path, dir / "b" / "zenity");

    // A file that cannot run is not a dialog.
    std::ofstream(dir / "a" / "zenity") << "not a program";
    // A file made by a plain stream has no execute permission, so a/zenity is passed over for
    // a/kdialog, which was set to 0755.
    found = platform::findDialogProgram((dir / "a").string());
    EXPECT_EQ(found->kind, platform::DialogProgram::Kind::Kdialog);
}

TEST_F(DialogImagePickerTest, ChosenPathArrivesWordForWordWithTheImageFilter) {
    // Shell characters in the answer are only text: nothing runs them.
    const std::string chosen = (dir / "my pic; $(touch hacked) `x`.png").string();
    platform::DialogImagePicker picker(platform::DialogProgram{
        platform::DialogProgram::Kind::Zenity, fakeDialog("zenity", chosen + "\n", 0)});
    EXPECT_TRUE(picker.isSupported());
    const auto got = pickAndWait(picker);
    EXPECT_EQ(got.kind, PickResult::Kind::Chosen);
    // The script printed a newline after the path; the picker has to take it off and keep the
    // spaces inside.
    EXPECT_EQ(got.path, chosen);
    EXPECT_FALSE(fs::exists(dir / "hacked"));
    // One line per argument: the title and the filter hold spaces and still arrive as single
    // arguments.
    EXPECT_EQ(argsSeen(),
              "--file-selection\n--title=Choose a picture\n"
              "--file-filter=Images: (*.jpeg, *.jpg, *.gif, *.png) | *.jpeg *.jpg *.gif *.png\n");
}

TEST_F(DialogImagePickerTest, KdialogGetsItsOwnArgumentList) {
    // Nothing is started here, so the program need not exist. The list begins with the bare
    // program name, and the folder with a space stays one element.
    const platform::DialogProgram kd{platform::DialogProgram::Kind::Kdialog, "/x/kdialog"};
    EXPECT_EQ(platform::dialogArguments(kd, "/home/p q"),
              (std::vector<std::string>{
                  "kdialog", "--title", "Choose a picture", "--getopenfilename", "/home/p q",
                  "*.jpeg *.jpg *.gif *.png|Images: (*.jpeg, *.jpg, *.gif, *.png)"}));
}

TEST_F(DialogImagePickerTest, CancelAndFailureAreCancelsAndAPickCanFollow) {
    platform::DialogImagePicker cancelled(platform::DialogProgram{
        platform::DialogProgram::Kind::Zenity, fakeDialog("zenity", "", 1)});
    EXPECT_EQ(pickAndWait(cancelled).kind, PickResult::Kind::Cancelled);
    EXPECT_EQ(pickAndWait(cancelled).kind, PickResult::Kind::Cancelled);  // opens again

    // Exit code 0 with nothing but a newline is a cancel too, so success alone does not make a
    // choice.
    platform::DialogImagePicker emptyAnswer(platform::DialogProgram{
        platform::DialogProgram::Kind::Kdialog, fakeDialog("kdialog", "\n", 0)});
    EXPECT_EQ(pickAndWait(emptyAnswer).kind, PickResult::Kind::Cancelled);

    // A path to a missing program is accepted by the constructor; the failure comes out as the
    // answer to the pick.
    platform::DialogImagePicker vanished(
        platform::DialogProgram{platform::DialogProgram::Kind::Zenity, dir / "gone"});
    EXPECT_EQ(pickAndWait(vanished).kind, PickResult::Kind::Unsupported);

    platform::DialogImagePicker none(std::nullopt);
    EXPECT_FALSE(none.isSupported());
    EXPECT_EQ(pickAndWait(none).kind, PickResult::Kind::Unsupported);
}

// A dialog program installed while the game runs is found at the player's next pick.
TEST_F(DialogImagePickerTest, LooksForItsProgramAtEveryPick) {
    const fs::path bin = dir / "bin";
    fs::create_directories(bin);
    int looks = 0;
    platform::DialogImagePicker picker(platform::DialogImagePicker::Finder([&] {
        ++looks;
        return platform::findDialogProgram(bin.string());
    }));
    EXPECT_FALSE(picker.isSupported());
    EXPECT_EQ(pickAndWait(picker).kind, PickResult::Kind::Unsupported);

    std::ofstream(bin / "zenity") << "#!/bin/sh\necho /pics/b.png\n";
    ::chmod((bin / "zenity").c_str(), 0755);
    // Counted after the first pick, so the later comparison proves that the second pick looked
    // again.
    const int before = looks;
    const auto got = pickAndWait(picker);
    EXPECT_GT(looks, before);
    EXPECT_EQ(got.kind, PickResult::Kind::Chosen);
    EXPECT_EQ(got.path, "/pics/b.png");
}

TEST_F(DialogImagePickerTest, ASecondPickWhileOpenOnlyReplacesTheCallback) {
    // The 0.3 second sleep keeps the first dialog open while the second pick comes in.
    const fs::path slow = dir / "zenity";
    std::ofstream(slow) << "#!/bin/sh\necho run >> '" << (dir / "runs").string()
                        << "'\nsleep 0.3\necho /pics/a.png\n";
    ::chmod(slow.c_str(), 0755);
    platform::DialogImagePicker picker(
        platform::DialogProgram{platform::DialogProgram::Kind::Zenity, slow});
    int first = 0;
    picker.pick([&](const PickResult&) { ++first; });
    const auto got = pickAndWait(picker);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(got.path, "/pics/a.png");
    std::ifstream runs(dir / "runs");
    std::string all((std::istreambuf_iterator<char>(runs)), {});
    // A single line means that the second pick started no second process.
    EXPECT_EQ(all, "run\n");
}

// Also a dialog that ignores SIGTERM: it is killed after the grace, and reaped (no zombie).
TEST_F(DialogImagePickerTest, ClosingTheGameEndsAnOpenDialog) {
    // With exec the shell itself becomes sleep, so SIGTERM reaches it directly; the second script
    // ignores SIGTERM and has to be killed.
    for (const char* body : {"exec sleep 30\n", "trap '' TERM\nwhile :; do sleep 0.05; done\n"}) {
        SCOPED_TRACE(body);
        const fs::path hang = dir / "zenity";
        std::ofstream(hang) << "#!/bin/sh\n" << body;
        ::chmod(hang.c_str(), 0755);
        const auto started = std::chrono::steady_clock::now();
        // Kept outside the block because it is checked after the picker's destructor has ended the
        // child.
        pid_t child = -1;
        {
            platform::DialogImagePicker picker(
                platform::DialogProgram{platform::DialogProgram::Kind::Zenity, hang});
            picker.pick([](const PickResult&) {});
            picker.poll();
            EXPECT_TRUE(picker.isPicking());
            std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the trap is set
            child = picker.childForTests();
        }
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
        // Must stop here on -1: kill(-1, 0) addresses every process it may signal and would prove
        // nothing about the child.
        ASSERT_GT(child, 0);
        // Signal 0 just asks whether the process exists, and a zombie still does, so a failure
        // shows that it was reaped as well.
        EXPECT_NE(::kill(child, 0), 0);  // gone, and waited for
    }
}

}  // namespace
