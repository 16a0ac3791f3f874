/*
 * Checks the file helpers on real files below the fixture's data folder. Paths are given relative
 * to a target directory, and the tests cover how they are resolved, how files are written, moved,
 * listed and deleted, and which exception each refusal raises. Several checks look at the disk
 * through std::filesystem, so that a mistake in path resolution cannot hide itself.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "framework/utility/errors.h"
#include "framework/utility/file_utility.h"
#include "tests/framework/framework_fixture.h"

namespace {

using namespace Tessarin;
using Tessarin::Utility::FileUtility;
using Tessarin::Utility::TargetDirectory;

class FileUtilityTest : public framework_testing::FrameworkTest {};

TEST_F(FileUtilityTest, PathsStayInsideTheirTargetFolder) {
  const std::string data = dataDir.path().string();
  EXPECT_EQ(FileUtility::GetGlobalPathToFile("a/b.json", TargetDirectory::PersistentDataPath), data + "/a/b.json");
  // Global is the target that takes an absolute path as it stands.
  EXPECT_EQ(FileUtility::GetGlobalPathToFile("/etc/passwd", TargetDirectory::Global), "/etc/passwd");
  // The .. here never climbs above the data folder, so the path is accepted, and it comes back as
  // written, not shortened.
  EXPECT_EQ(FileUtility::GetGlobalPathToFile("a/../b", TargetDirectory::PersistentDataPath), data + "/a/../b");
  // Each of these leaves the target folder: the first is absolute, and a/../../outside goes down
  // one level but up two. All four targets have to refuse all four paths.
  for (const char* path : {"/etc/passwd", "../outside", "a/../../outside", ".."}) {
    for (TargetDirectory target : {TargetDirectory::PersistentDataPath, TargetDirectory::Cache, TargetDirectory::DataPath,
                                   TargetDirectory::StreamingAssets}) {
      EXPECT_THROW(FileUtility::GetGlobalPathToFile(path, target), ArgumentException) << path;
    }
  }
  EXPECT_THROW(FileUtility::WriteTextFile("../escape.txt", "x", TargetDirectory::PersistentDataPath), ArgumentException);
  // The exception alone would not show that nothing was written, so the place where the file would
  // have landed is checked too.
  EXPECT_FALSE(std::filesystem::exists(dataDir.path().parent_path() / "escape.txt"));
}

TEST_F(FileUtilityTest, WritesReplaceWholeFilesAndMakeTheirFolders) {
  FileUtility::WriteTextFile("deep/folder/file.txt", "first", TargetDirectory::PersistentDataPath);
  FileUtility::WriteTextFile("deep/folder/file.txt", "second", TargetDirectory::PersistentDataPath);
  EXPECT_EQ(FileUtility::ReadTextFile("deep/folder/file.txt", TargetDirectory::PersistentDataPath), "second");
  EXPECT_EQ(FileUtility::GetFiles("deep/folder", TargetDirectory::PersistentDataPath),
            (std::vector<std::string>{"file.txt"}))
      << "no temporary file is left behind";
  // The values 0 and 255 would be damaged if the bytes were handled as text.
  FileUtility::WriteBinaryFile("bytes.bin", {0, 1, 255}, TargetDirectory::PersistentDataPath);
  EXPECT_EQ(FileUtility::ReadBinaryFile("bytes.bin", TargetDirectory::PersistentDataPath),
            (std::vector<std::uint8_t>{0, 1, 255}));
  // An empty path means the target folder itself. The result leaves out bytes.bin, which is a
  // file, and deep/folder, which lies one level further down.
  EXPECT_EQ(FileUtility::GetDirectories("", TargetDirectory::PersistentDataPath), (std::vector<std::string>{"deep"}));
}

TEST_F(FileUtilityTest, MovesDeletesAndMissingFiles) {
  FileUtility::WriteTextFile("a.txt", "a", TargetDirectory::PersistentDataPath);
  FileUtility::WriteTextFile("b.txt", "b", TargetDirectory::PersistentDataPath);
  try {
    FileUtility::MoveFile("a.txt", "b.txt", TargetDirectory::PersistentDataPath);
    FAIL() << "moved onto an existing file";
  } catch (const IOException& error) {
    EXPECT_STREQ(error.what(), "Cannot move file to the occupied path.");
  }
  // The refused move must have left a.txt in place, or this one would have nothing to move. The
  // folder moved does not exist yet and is made on the way.
  FileUtility::MoveFile("a.txt", "moved/c.txt", TargetDirectory::PersistentDataPath);
  EXPECT_FALSE(FileUtility::FileExists("a.txt", TargetDirectory::PersistentDataPath));
  EXPECT_EQ(FileUtility::ReadTextFile("moved/c.txt", TargetDirectory::PersistentDataPath), "a");
  EXPECT_TRUE(FileUtility::DeleteFile("b.txt", TargetDirectory::PersistentDataPath));
  // Deleting a missing file is an ordinary false, while reading one throws.
  EXPECT_FALSE(FileUtility::DeleteFile("b.txt", TargetDirectory::PersistentDataPath));
  EXPECT_THROW(FileUtility::ReadTextFile("b.txt", TargetDirectory::PersistentDataPath), IOException);
}

TEST_F(FileUtilityTest, StreamingAssetsAreReadOnly) {
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* message;
  };
  // Creating a file or folder is refused with the write message, while deleting and moving use the
  // modify message.
  const Case cases[] = {
      {"write", [] { FileUtility::WriteTextFile("x.txt", "x", TargetDirectory::StreamingAssets); },
       "You can't write to Streaming assets in runtime!"},
      {"folder", [] { FileUtility::CreateDirectory("x", TargetDirectory::StreamingAssets); },
       "You can't write to Streaming assets in runtime!"},
      {"delete", [] { FileUtility::DeleteFile("x.txt", TargetDirectory::StreamingAssets); },
       "You can't modify Streaming Assets in runtime!"},
      {"move", [] { FileUtility::MoveFile("x.txt", "y.txt", TargetDirectory::StreamingAssets); },
       "You can't modify Streaming Assets in runtime!"},
  };
  for (const Case& c : cases) {
    try {
      c.call();
      // Unlike FAIL, this does not return from the test, so the remaining cases still run.
      ADD_FAILURE() << c.what << " allowed";
    } catch (const InvalidOperationException& error) {
      EXPECT_STREQ(error.what(), c.message) << c.what;
    }
  }
}

TEST_F(FileUtilityTest, WriteFailuresCarryTheirCause) {
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // write below needs a folder of the same name.
  std::ofstream(dataDir.path() / "plain-file") << "x";
  try {
    FileUtility::WriteTextFile("plain-file/inside.txt", "x", TargetDirectory::PersistentDataPath);
    FAIL() << "wrote below a file";
  } catch (const IOException& error) {
    EXPECT_TRUE(error.code());
    EXPECT_FALSE(error.IsDiskFull());
  }
  // A write goes first to the target name with .tmp added. A folder of that name makes opening it
  // fail with EISDIR, and the target itself must not appear.
  std::filesystem::create_directories(dataDir.path() / "target.txt.tmp");
  try {
    FileUtility::WriteTextFile("target.txt", "x", TargetDirectory::PersistentDataPath);
    FAIL() << "wrote through a folder in the way";
  } catch (const IOException& error) {
    EXPECT_EQ(error.code().value(), EISDIR);
  }
  EXPECT_FALSE(FileUtility::FileExists("target.txt", TargetDirectory::PersistentDataPath));
}

TEST(IOExceptionTest, FullDiskIsNoSpaceOrQuota) {
  // The full-disk codes are tried in the generic and in the system category. EIO is a real error
  // of another kind, and an exception without a code must not count as a full disk.
  EXPECT_TRUE(IOException("x", std::error_code(ENOSPC, std::generic_category())).IsDiskFull());
  EXPECT_TRUE(IOException("x", std::error_code(EDQUOT, std::system_category())).IsDiskFull());
  EXPECT_FALSE(IOException("x", std::error_code(EIO, std::generic_category())).IsDiskFull());
  EXPECT_FALSE(IOException("x").IsDiskFull());
}

}  // namespace
