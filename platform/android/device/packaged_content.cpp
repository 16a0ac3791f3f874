/*
 * Lets the game read its packaged files through the Java URL and reader classes. Constructing a
 * URL checks just its protocol; openStream has ReadAsset map it to a file under the
 * streaming-assets folder and loads that file whole into a ContentStream. Readers built on the
 * stream hold no data of their own but share its position and closed state. Missing content
 * therefore shows up at openStream, and use after closing at readLine.
 */
#include "platform/android/device/packaged_content.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/core/application.h"
#include "platform/android/bridge/java_exception.h"
#include "platform/android/bridge/java_signature.h"
#include "platform/android/device/device_context.h"

namespace platform::android {

namespace {

constexpr std::string_view kJarFilePrefix = "jar:file://";
constexpr std::string_view kAssetsEntry = "assets/";

std::string Lower(std::string text) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which
  // bytes above 127 would be where char is signed.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

class UrlInstance final : public JavaInstance {
 public:
  explicit UrlInstance(std::string spec) : JavaInstance(kUrlClass), spec(std::move(spec)) {}
  const std::string spec;
};

// The bytes of one opened file, read in order by the stream and the readers stacked on it.
class ContentStream final : public JavaInstance {
 public:
  explicit ContentStream(std::string data) : JavaInstance(kInputStreamClass), data_(std::move(data)) {}

  // Closing twice does no harm. The data stays in memory until the last owner lets go of the
  // stream.
  void Close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
  }

  // Returns the next line without its line break, or nothing at the end. With "a\r\nb" the first
  // call returns "a" and moves the position to 3, the second returns "b" and moves it to 4, and
  // the third returns nothing.
  std::optional<std::string> ReadLine() {
    std::lock_guard lock(mutex_);
    if (closed_) throw JavaException("java.io.IOException", "Stream closed");
    // A line break at the end of the data adds no empty last line: after "a\n" is read as "a", the
    // position equals the size.
    if (position_ >= data_.size()) return std::nullopt;
    const std::size_t end = data_.find_first_of("\r\n", position_);
    if (end == std::string::npos) {
      std::string line = data_.substr(position_);
      position_ = data_.size();
      return line;
    }
    std::string line = data_.substr(position_, end - position_);
    // "\r\n" is skipped as one break, a single "\r" or "\n" as one character. For a "\r" that ends
    // the data, compare sees just that one character, finds it unequal and moves on by 1.
    position_ = end + (data_.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    return line;
  }

 private:
  std::mutex mutex_;
  const std::string data_;
  std::size_t position_ = 0;
  bool closed_ = false;
};

// An InputStreamReader or BufferedReader: reads from the stream at the bottom of the stack.
class ReaderInstance final : public JavaInstance {
 public:
  ReaderInstance(std::string className, std::shared_ptr<ContentStream> stream)
      : JavaInstance(std::move(className)), stream(std::move(stream)) {}
  const std::shared_ptr<ContentStream> stream;
};

// Finds the stream under a stack of any depth: a reader already holds the bottom stream, so one
// step is enough. Throws for null and for objects that are neither stream nor reader.
std::shared_ptr<ContentStream> StreamOf(const JavaValue& value) {
  RequireNonNull(value, "input");
  if (auto stream = std::dynamic_pointer_cast<ContentStream>(value.instance())) return stream;
  if (auto reader = std::dynamic_pointer_cast<ReaderInstance>(value.instance())) return reader->stream;
  throw JavaException("java.io.IOException", value.instance()->className() + " is not readable on this device");
}

// Defines a class with a "close" that serves streams and readers alike, hence the two casts.
// Closing one reader closes the shared stream, so every other reader on it then fails too.
JavaClassDefinition ReaderClass(const char* name, const char* superclass) {
  JavaClassDefinition definition(name, superclass);
  definition.AddMethod("close", "()V", [](JavaInstance& self, const JavaArgs&) {
    if (auto* reader = dynamic_cast<ReaderInstance*>(&self)) reader->stream->Close();
    if (auto* stream = dynamic_cast<ContentStream*>(&self)) stream->Close();
    return JavaValue();
  });
  return definition;
}

}  // namespace

std::string PackagedContent::ReadAsset(const std::string& url) const {
  if (!url.starts_with(kJarFilePrefix)) {
    throw JavaException("java.io.IOException", "no content at " + url + " on the simulated device");
  }
  const std::size_t separator = url.find("!/");
  const std::string packageFile = url.substr(kJarFilePrefix.size(), separator - kJarFilePrefix.size());
  // A missing separator has to be ruled out here, before separator + 2 is used. The package path
  // is read from the script at each opening, so changing it changes which URLs can be opened.
  if (separator == std::string::npos || packageFile != packages_.script().packageCodePath) {
    throw JavaException("java.io.FileNotFoundException", url);
  }
  const std::string entry = url.substr(separator + 2);
  if (!entry.starts_with(kAssetsEntry)) throw JavaException("java.io.FileNotFoundException", url);
  const std::filesystem::path relative(entry.substr(kAssetsEntry.size()));
  // An absolute path, as from "assets//x", would replace the assets folder when joined to it. Any
  // ".." part is refused, even in "a/../b.txt", which would stay inside the folder.
  const bool leaves = relative.empty() || relative.is_absolute() ||
                      std::any_of(relative.begin(), relative.end(), [](const auto& part) { return part == ".."; });
  const std::filesystem::path file = engine::Application::streamingAssetsPath() / relative;
  // Binary mode keeps "\r\n" as it is in the file; ReadLine deals with both kinds of break.
  std::ifstream in(file, std::ios::binary);
  // The regular-file test is needed because some platforms let a directory be opened as a stream.
  if (leaves || !std::filesystem::is_regular_file(file) || !in) {
    throw JavaException("java.io.FileNotFoundException", url);
  }
  std::ostringstream data;
  // An empty file yields an empty string here, and its first readLine is null.
  data << in.rdbuf();
  return data.str();
}

std::vector<JavaClassDefinition> PackagedContent::Definitions() {
  JavaClassDefinition url(kUrlClass);
  url.AddConstructor("(Ljava/lang/String;)V",
                     [](const JavaArgs& args) {
                       RequireNonNull(args[0], "URL");
                       const std::string& spec = *args[0].stringValue();
                       const std::size_t colon = spec.find(':');
                       // A colon in first place, as in ":x", leaves an empty protocol and counts
                       // as none.
                       if (colon == std::string::npos || colon == 0) {
                         throw JavaException("java.net.MalformedURLException", "no protocol: " + spec);
                       }
                       const std::string protocol = Lower(spec.substr(0, colon));
                       // http and https URLs can be constructed, as in Java, where the constructor
                       // doesn't connect; they fail when opened.
                       if (protocol != "jar" && protocol != "file" && protocol != "http" && protocol != "https") {
                         throw JavaException("java.net.MalformedURLException", "unknown protocol: " + protocol);
                       }
                       return std::make_shared<UrlInstance>(spec);
                     })
      .AddMethodOf<UrlInstance>("openStream", "()" + DescriptorOf(kInputStreamClass),
                                [this](UrlInstance& self, const JavaArgs&) {
                                  // Each opening makes a separate stream that starts at the first
                                  // byte.
                                  return JavaValue::Object(std::make_shared<ContentStream>(ReadAsset(self.spec)));
                                });

  const std::string streamParameter = DescriptorOf(kInputStreamClass);
  JavaClassDefinition inputStreamReader = ReaderClass(kInputStreamReaderClass, kReaderClass);
  inputStreamReader
      .AddConstructor("(" + streamParameter + ")V",
                      [](const JavaArgs& args) {
                        return std::make_shared<ReaderInstance>(kInputStreamReaderClass, StreamOf(args[0]));
                      })
      .AddConstructor("(" + streamParameter + "Ljava/lang/String;)V", [](const JavaArgs& args) {
        RequireNonNull(args[1], "charset name");
        const std::string charset = Lower(*args[1].stringValue());
        // The name is checked but nothing is converted: the file's bytes are passed on as UTF-8.
        // Case doesn't matter, so "UTF-8" and "utf8" are both accepted.
        if (charset != "utf-8" && charset != "utf8") {
          throw JavaException("java.io.UnsupportedEncodingException", *args[1].stringValue());
        }
        return std::make_shared<ReaderInstance>(kInputStreamReaderClass, StreamOf(args[0]));
      });

  JavaClassDefinition bufferedReader = ReaderClass(kBufferedReaderClass, kReaderClass);
  bufferedReader
      .AddConstructor("(" + DescriptorOf(kReaderClass) + ")V",
                      [](const JavaArgs& args) {
                        // Nothing is read ahead, so two readers on the same stream take turns with
                        // its lines.
                        return std::make_shared<ReaderInstance>(kBufferedReaderClass, StreamOf(args[0]));
                      })
      .AddMethodOf<ReaderInstance>("readLine", "()Ljava/lang/String;", [](ReaderInstance& self, const JavaArgs&) {
        return JavaValue::String(self.stream->ReadLine());
      });

  std::vector<JavaClassDefinition> definitions;
  definitions.push_back(std::move(url));
  definitions.push_back(ReaderClass(kInputStreamClass, "java.lang.Object"));
  definitions.push_back(ReaderClass(kReaderClass, "java.lang.Object"));
  definitions.push_back(std::move(inputStreamReader));
  definitions.push_back(std::move(bufferedReader));
  return definitions;
}

}  // namespace platform::android
