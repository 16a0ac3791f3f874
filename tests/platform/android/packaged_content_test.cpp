/*
 * Reads assets through the simulated Java URL and reader classes, against files the fixture lays
 * out in a temporary content directory. The fixture makes that directory the application's content
 * path before a test runs, and the tests build jar URLs from the device's own package path.
 * Successful reads are compared line by line, failures by the exact Java class name of the
 * exception.
 */
#include <fstream>

#include "tests/platform/android/device_test_fixture.h"

namespace android_testing {
namespace {

class PackagedContentTest : public DeviceTest {
 protected:
  PackagedContentTest() {
    engine::Application::SetContentPath(content.path());
    std::filesystem::create_directories(content.path() / "StreamingAssets" / "config");
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // test opens it. Binary mode keeps the mixed line ends as written: "}\r\n\nlast" must read
    // back as "}", "" and "last".
    std::ofstream(content.path() / "StreamingAssets" / "config" / "core.json", std::ios::binary)
        << "{\n  \"a\": \"ünï\"\r\n}\n\nlast";
    // Lies one level above StreamingAssets, exactly where "/../secret.txt" would lead, so the
    // refusal expected for that URL is not explained by a missing file.
    std::ofstream(content.path() / "secret.txt") << "outside the assets";
  }

  std::string AssetUrl(const std::string& path) const {
    return "jar:file://" + device->packages().script().packageCodePath + "!/assets" + path;
  }

  // Reads a URL the way the framework does: URL, InputStreamReader, BufferedReader, readLine.
  static std::vector<std::string> ReadLines(const std::string& url) {
    JavaObject stream = JavaObject::Create(kUrlClass, url).Call<JavaObject>("openStream");
    JavaObject reader = JavaObject::Create(kBufferedReaderClass, JavaObject::Create(kInputStreamReaderClass, stream));
    // A Java null arrives as an empty optional and ends the loop, while a blank line is an
    // optional holding "" and is kept.
    std::vector<std::string> lines;
    while (auto line = reader.Call<std::optional<std::string>>("readLine")) lines.push_back(*line);
    reader.Call("close");
    return lines;
  }

  testing_support::TempDir content;
};

TEST_F(PackagedContentTest, AssetOfTheOwnPackageIsReadLineByLine) {
  EXPECT_EQ(ReadLines(AssetUrl("/config/core.json")),
            (std::vector<std::string>{"{", "  \"a\": \"ünï\"", "}", "", "last"}));
}

TEST_F(PackagedContentTest, ReadersKnowOnlyUtf8AndNothingAfterClose) {
  JavaObject stream = JavaObject::Create(kUrlClass, AssetUrl("/config/core.json")).Call<JavaObject>("openStream");
  JavaObject reader = JavaObject::Create(kBufferedReaderClass, JavaObject::Create(kInputStreamReaderClass, stream, "UTF-8"));
  EXPECT_EQ(reader.Call<std::string>("readLine"), "{");
  reader.Call("close");
  try {
    reader.Call<std::optional<std::string>>("readLine");
    ADD_FAILURE();
  } catch (const JavaException& e) {
    EXPECT_EQ(e.javaClassName(), "java.io.IOException");
  }
  try {
    // The stream was already closed through the reader, yet the exception must name the encoding.
    JavaObject::Create(kInputStreamReaderClass, stream, "ISO-8859-1");
    ADD_FAILURE();
  } catch (const JavaException& e) {
    EXPECT_EQ(e.javaClassName(), "java.io.UnsupportedEncodingException");
  }
}

TEST_F(PackagedContentTest, UrlsOutsideTheOwnPackagesAssetsOpenNothing) {
  struct Case {
    std::string url;
    std::string exception;
  };
  const std::vector<Case> cases = {
      {AssetUrl("/config/missing.json"), "java.io.FileNotFoundException"},
      {AssetUrl("/../secret.txt"), "java.io.FileNotFoundException"},
      {AssetUrl("/config/../../secret.txt"), "java.io.FileNotFoundException"},
      {AssetUrl("/config"), "java.io.FileNotFoundException"},
      {"jar:file:///data/app/other.game/base.apk!/assets/config/core.json", "java.io.FileNotFoundException"},
      {"jar:file://" + device->packages().script().packageCodePath + "!/lib/config/core.json",
       "java.io.FileNotFoundException"},
      {"https://example.com/core.json", "java.io.IOException"},
      {"file://" + (content.path() / "secret.txt").string(), "java.io.IOException"},
      {"core.json", "java.net.MalformedURLException"},
      {"ftp://example.com/core.json", "java.net.MalformedURLException"},
  };
  for (const Case& c : cases) {
    try {
      ReadLines(c.url);
      ADD_FAILURE() << c.url << " was read";
    } catch (const JavaException& e) {
      // Compares the exact class, so a FileNotFoundException does not pass where its base
      // IOException is expected.
      EXPECT_EQ(e.javaClassName(), c.exception) << c.url;
    }
  }
}

}  // namespace
}  // namespace android_testing
