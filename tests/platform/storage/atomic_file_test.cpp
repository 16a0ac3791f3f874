/*
 * Checks that WriteFileAtomically either replaces the whole contents of a file or leaves the old
 * ones, working through a neighbour named like the target plus ".tmp".
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/storage/atomic_file.h"
#include "tests/support/temp_dir.h"

namespace {

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(AtomicFileTest, WritesAndReplacesInMissingFolders) {
  testing_support::TempDir dir;
  const auto path = dir.path() / "a" / "b" / "state.json";
  platform::WriteFileAtomically(path, "first");
  // The length 6 is needed: without it the string would end at the zero byte and hold just "sec".
  platform::WriteFileAtomically(path, std::string("sec\0nd", 6));
  EXPECT_EQ(Read(path), std::string("sec\0nd", 6));
  EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
}

TEST(AtomicFileTest, AFailedWriteLeavesTheOldContents) {
  testing_support::TempDir dir;
  const auto path = dir.path() / "state.json";
  platform::WriteFileAtomically(path, "old");
  // A folder where the temporary file would go makes the write fail.
  std::filesystem::create_directory(path.string() + ".tmp");
  EXPECT_THROW(platform::WriteFileAtomically(path, "new"), std::filesystem::filesystem_error);
  // The failure has to come before the target is touched.
  EXPECT_EQ(Read(path), "old");
}

}  // namespace
