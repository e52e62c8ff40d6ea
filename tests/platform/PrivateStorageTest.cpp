/*
 * Exercises PrivateStorage against a real temporary directory: naming, atomic-looking replacement,
 * listing, and refusal of names or links that lead elsewhere. TempPrefDir comes first in these
 * tests, and a default-built storage then works under its path, so results can be checked both
 * through the storage and directly with std::filesystem. Reads and listings return an optional,
 * where no value means refused or absent and an empty value is a real result.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/PrivateStorage.h"
#include "headless/TempPrefDir.h"

using platform::PrivateStorage;
namespace fs = std::filesystem;

namespace {

constexpr const char* CAPS = PrivateStorage::CAPTURE_FOLDER;

// Needs n of at least 3, as the first three bytes are overwritten. The rest wrap at 256: index 9
// gives 279, stored as 23.
std::vector<uint8_t> jpegLike(size_t n) {
    std::vector<uint8_t> b(n);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(i * 31);
    b[0] = 0xFF;
    b[1] = 0xD8;
    b[2] = 0;  // zeros inside are kept
    return b;
}

void touch(const fs::path& p) {
    std::ofstream(p) << "x";
}

TEST(PrivateStorageTest, CaptureNamesArePaddedToFiveDigits) {
    const std::vector<std::pair<int, const char*>> cases = {
        {1, "pic_00001.jpg"},     {42, "pic_00042.jpg"},      {9999, "pic_09999.jpg"},
        {12345, "pic_12345.jpg"}, {123456, "pic_123456.jpg"}, {0, "pic_00000.jpg"},
    };
    for (const auto& [n, name] : cases) {
        EXPECT_EQ(PrivateStorage::captureFileName(n), name);
        EXPECT_TRUE(PrivateStorage::isSafeName(PrivateStorage::captureFileName(n)));
    }
    // For a negative number only the safety of the name is promised, not its exact form.
    EXPECT_TRUE(PrivateStorage::isSafeName(PrivateStorage::captureFileName(-7)));
}

TEST(PrivateStorageTest, WritesReadsAndReplacesFilesInTheFolder) {
    headless::TempPrefDir dir;
    PrivateStorage storage;
    EXPECT_FALSE(storage.listFolder(CAPS));  // no folder before the first capture
    EXPECT_FALSE(storage.readFile(CAPS, "pic_00001.jpg"));

    const auto first = jpegLike(70000);
    ASSERT_TRUE(storage.writeFile(CAPS, PrivateStorage::captureFileName(1), first))
        << storage.lastError();
    EXPECT_TRUE(fs::is_regular_file(dir.path() / CAPS / "pic_00001.jpg"));
    EXPECT_EQ(storage.readFile(CAPS, "pic_00001.jpg"), first);

    // A second capture under the same number replaces the earlier file.
    const auto second = jpegLike(10);
    ASSERT_TRUE(storage.writeFile(CAPS, "pic_00001.jpg", second));
    EXPECT_EQ(storage.readFile(CAPS, "pic_00001.jpg"), second);
    ASSERT_TRUE(storage.writeFile(CAPS, "empty.jpg", {}));
    // An empty file reads as a present but empty vector, unlike the missing file above, which
    // gives no value.
    EXPECT_EQ(storage.readFile(CAPS, "empty.jpg"), std::vector<uint8_t>{});
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / CAPS), {}), 2);
}

TEST(PrivateStorageTest, ListGivesOnlyPlainFilesOfTheFolderInNameOrder) {
    headless::TempPrefDir dir;
    PrivateStorage storage;
    // Written out of order on purpose; the zero padding makes name order match number order, so 12
    // comes after 3.
    for (int n : {3, 1, 12, 2})
        ASSERT_TRUE(storage.writeFile(CAPS, PrivateStorage::captureFileName(n), jpegLike(5)));
    const fs::path folder = dir.path() / CAPS;
    fs::create_directory(folder / "subfolder");
    touch(folder / ".pic_00009.jpg.tmp-1-0");  // a write cut short
    touch(dir.path() / "outside.jpg");
    fs::create_symlink(dir.path() / "outside.jpg", folder / "link.jpg");
    ASSERT_TRUE(storage.writeFile("otherFolder", "pic_00099.jpg", jpegLike(5)));

    const std::vector<std::string> expected = {"pic_00001.jpg", "pic_00002.jpg", "pic_00003.jpg",
                                               "pic_00012.jpg"};
    EXPECT_EQ(storage.listFolder(CAPS), expected);
    EXPECT_FALSE(storage.readFile(CAPS, "link.jpg"));  // links are not followed
    EXPECT_FALSE(storage.readFile(CAPS, "subfolder"));
}

TEST(PrivateStorageTest, RefusesNamesThatCouldLeaveTheFolder) {
    headless::TempPrefDir dir;
    PrivateStorage storage;
    touch(dir.path() / "secret.txt");
    // The explicit length of 8 keeps the zero byte inside the "nul" name; built from the plain
    // literal, the string would end before it.
    const std::vector<std::string> bad = {
        "",
        ".",
        "..",
        "../secret.txt",
        "a/b",
        "/etc/passwd",
        ".hidden",
        "a\\b",
        "sp ace.jpg",
        std::string("nul\0.jpg", 8),
        "caf\xC3\xA9",
        std::string(129, 'a'),
    };
    for (const auto& name : bad) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(PrivateStorage::isSafeName(name));
        EXPECT_FALSE(storage.writeFile(CAPS, name, jpegLike(5)));
        EXPECT_FALSE(storage.readFile(CAPS, name));
        // The folder argument is held to the same rule as the file name. With "" or "." as the
        // folder, the read below would otherwise reach secret.txt in the root.
        EXPECT_FALSE(storage.writeFile(name, "pic_00001.jpg", jpegLike(5)));
        EXPECT_FALSE(storage.readFile(name, "secret.txt"));
        EXPECT_FALSE(storage.listFolder(name));
    }
    EXPECT_FALSE(fs::exists(dir.path() / "a"));
    // A refused name must fail before the folder is created, so even the valid folder is absent
    // after all these attempts.
    EXPECT_FALSE(fs::exists(dir.path() / CAPS));
}

TEST(PrivateStorageTest, FolderThatIsALinkIsNotUsed) {
    headless::TempPrefDir dir;
    const fs::path elsewhere = dir.path() / "elsewhere";
    fs::create_directory(elsewhere);
    touch(elsewhere / "pic_00001.jpg");
    // The link's target is a real folder holding a readable file, so the failures below come from
    // the link itself.
    fs::create_directory_symlink(elsewhere, dir.path() / CAPS);
    PrivateStorage storage;
    EXPECT_FALSE(storage.writeFile(CAPS, "pic_00002.jpg", jpegLike(5)));
    EXPECT_FALSE(storage.readFile(CAPS, "pic_00001.jpg"));
    EXPECT_FALSE(storage.listFolder(CAPS));
    EXPECT_FALSE(fs::exists(elsewhere / "pic_00002.jpg"));
}

TEST(PrivateStorageTest, UnwritablePlaceFailsWithoutLeavingAnything) {
    headless::TempPrefDir dir;
    touch(dir.path() / CAPS);  // a file where the folder should be
    PrivateStorage storage;
    EXPECT_FALSE(storage.writeFile(CAPS, "pic_00001.jpg", jpegLike(5)));
    EXPECT_FALSE(storage.lastError().empty());
    EXPECT_FALSE(storage.listFolder(CAPS));

    // A folder where the file should be: the write fails and the temporary file goes.
    PrivateStorage other(dir.path() / "root2");
    fs::create_directories(dir.path() / "root2" / CAPS / "pic_00001.jpg");
    EXPECT_FALSE(other.writeFile(CAPS, "pic_00001.jpg", jpegLike(5)));
    // The one entry left is the directory made above.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "root2" / CAPS), {}), 1);
}

}  // namespace
