/*
 * Reads the same bundled text file twice, once through the Java side of the phone and once
 * straight from the folder. The first way rebuilds the text from lines and so changes line
 * endings, the second returns the bytes as they are, and the file's mixed endings make the
 * difference visible.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/utility/errors.h"
#include "framework/utility/file_utility.h"
#include "platform/android/device/packaged_content.h"
#include "tests/framework/framework_fixture.h"

namespace {

using Tessarin::Utility::FileUtility;
using Tessarin::Utility::TargetDirectory;

class AndroidStreamingAssetsTest : public framework_testing::FrameworkTest {
 protected:
  AndroidStreamingAssetsTest() {
    std::filesystem::create_directories(content.path() / "StreamingAssets" / "config");
    // Binary mode keeps the "\r\n" as written. The mix of "\r\n", "\n" and a final newline is what
    // the two tests tell apart.
    std::ofstream(content.path() / "StreamingAssets" / "config" / "core.json", std::ios::binary) << "{\r\n  \"a\": 1\n}\n";
    engine::Application::SetContentPath(content.path());
  }
  testing_support::TempDir content;
};

TEST_F(AndroidStreamingAssetsTest, OnAndroidTheTextIsReadFromThePackageLineByLine) {
  EXPECT_EQ(FileUtility::ReadTextFile("config/core.json", TargetDirectory::StreamingAssets), "{\n  \"a\": 1\n}");
  // Taken before the failing reads below, so exactly one URL belongs to the successful read.
  const auto opened = device->CallsOf(platform::android::kUrlClass, "<init>");
  ASSERT_EQ(opened.size(), 1u);
  const std::string packageFile = "/data/app/" + engine::Application::identifier() + "/base.apk";
  EXPECT_EQ(opened[0].arguments[0].stringValue(), "jar:file://" + packageFile + "!/assets/config/core.json");
  // The reader has to be closed after a successful read, or each file read would leave a Java
  // stream open.
  EXPECT_EQ(device->CallsOf(platform::android::kBufferedReaderClass, "close").size(), 1u);

  try {
    FileUtility::ReadTextFile("config/missing.json", TargetDirectory::StreamingAssets);
    ADD_FAILURE() << "a missing file was read";
  } catch (const Tessarin::IOException& error) {
    EXPECT_EQ(error.code(), std::make_error_code(std::errc::no_such_file_or_directory));
  }
  // A path that climbs out of the assets folder is refused as a bad argument, not reported as a
  // missing file.
  EXPECT_THROW(FileUtility::ReadTextFile("../outside.json", TargetDirectory::StreamingAssets), Tessarin::ArgumentException);
}

TEST_F(AndroidStreamingAssetsTest, WithoutAJavaSideTheFolderIsReadAsItIs) {
  // Destroying the device removes the Java side, which makes the reader fall back to the file
  // system.
  device.reset();
  EXPECT_EQ(FileUtility::ReadTextFile("config/core.json", TargetDirectory::StreamingAssets), "{\r\n  \"a\": 1\n}\n");
}

}  // namespace
