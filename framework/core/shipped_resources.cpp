/*
 * A relative name is resolved to an existing file under the application's content path, which is
 * then read whole in binary mode. Both loaders share that lookup and reader. A failed lookup or
 * open gives an empty optional, while a file of zero length gives an empty container.
 */
#include "framework/core/shipped_resources.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/application.h"

namespace Tessarin::Config {

namespace {

namespace fs = std::filesystem;

std::optional<fs::path> Find(std::string_view name, std::initializer_list<std::string_view> suffixes) {
  const fs::path relative(name);
  const fs::path normal = relative.lexically_normal();
  // Checked on the normalized form: "a/../b" passes, but "a/../../b" becomes "../b" and is
  // refused.
  if (name.empty() || relative.is_absolute() || (!normal.empty() && *normal.begin() == "..")) return std::nullopt;
  const fs::path base = engine::Application::contentPath();
  for (std::string_view suffix : suffixes) {
    fs::path candidate = base / relative;
    // Appends without a separator, so "Core/config" becomes "Core/config.txt".
    candidate += std::string(suffix);
    std::error_code error;
    // With the error_code overload a file system error counts as no match instead of throwing.
    if (fs::is_regular_file(candidate, error)) return candidate;
  }
  return std::nullopt;
}

template <class Container>
std::optional<Container> Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return Container((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

std::optional<std::string> ShippedResources::LoadText(std::string_view name) {
  const auto file = Find(name, {"", ".txt", ".json", ".bytes"});
  if (!file) return std::nullopt;
  auto text = Read<std::string>(*file);
  if (text && text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
  return text;
}

std::optional<std::vector<std::uint8_t>> ShippedResources::LoadBytes(std::string_view name) {
  const auto file = Find(name, {"", ".bytes", ".txt", ".json"});
  if (!file) return std::nullopt;
  return Read<std::vector<std::uint8_t>>(*file);
}

}  // namespace Tessarin::Config
