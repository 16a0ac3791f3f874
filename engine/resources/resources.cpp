/*
 * Loads shipped text and binary files by trying a name with a list of suffixes in turn. Both
 * public calls go through Load and differ in the order of the suffixes and in what they do with
 * the bytes read.
 */
#include "engine/resources/resources.h"

#include "engine/core/debug.h"
#include "engine/resources/content_files.h"

namespace engine {

namespace {

const std::vector<std::string_view> kTextSuffixes = {"", ".txt", ".json", ".bytes", ".xml", ".plist"};
const std::vector<std::string_view> kBinarySuffixes = {"", ".bytes", ".txt", ".json", ".xml", ".plist"};
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

std::optional<std::string> Load(std::string_view name, const std::vector<std::string_view>& suffixes) {
  const auto path = FindContentFile(name, suffixes);
  if (!path) return std::nullopt;
  auto contents = ReadWholeFile(*path);
  // A name that matches no file returns silently above; a file that was found but cannot be read
  // is logged. Both give the caller nothing.
  if (!contents) Debug::LogError("Could not read the resource file " + path->string());
  return contents;
}

}  // namespace

std::optional<std::string> Resources::LoadText(std::string_view name) {
  auto text = Load(name, kTextSuffixes);
  // Text that holds just the mark becomes an empty string, not nothing.
  if (text && text->starts_with(kUtf8ByteOrderMark)) text->erase(0, kUtf8ByteOrderMark.size());
  return text;
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view name) {
  const auto contents = Load(name, kBinarySuffixes);
  if (!contents) return std::nullopt;
  return std::vector<std::uint8_t>(contents->begin(), contents->end());
}

}  // namespace engine
