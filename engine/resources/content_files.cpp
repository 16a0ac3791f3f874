/*
 * Turns relative resource names into paths under the application's content folder and reads files
 * whole. FindContentFile sends each candidate name through ContentFile, so the checks there run
 * before the disk is touched. ContentRelativeName goes the opposite way, from a path back to a
 * name.
 */
#include "engine/resources/content_files.h"

#include <fstream>
#include <sstream>

#include "engine/core/application.h"

namespace engine {

std::optional<std::filesystem::path> ContentFile(std::string_view relativeName) {
  if (relativeName.empty() || relativeName.find('\0') != std::string_view::npos) return std::nullopt;
  const std::filesystem::path relative(relativeName);
  // On Windows "C:x" has a root name and "/x" a root directory, yet neither is absolute; joining
  // either with operator/ would drop part or all of the content path.
  if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) return std::nullopt;
  for (const auto& part : relative) {
    if (part == "..") return std::nullopt;
  }
  return Application::contentPath() / relative;
}

std::optional<std::filesystem::path> FindContentFile(std::string_view name, const std::vector<std::string_view>& suffixes) {
  for (std::string_view suffix : suffixes) {
    const auto path = ContentFile(std::string(name) + std::string(suffix));
    std::error_code error;
    // With the error_code overload a failed lookup counts as no match, and the search goes on to
    // the next suffix instead of throwing.
    if (path && std::filesystem::is_regular_file(*path, error)) return path;
  }
  return std::nullopt;
}

std::string ContentRelativeName(const std::filesystem::path& file) {
  return file.lexically_relative(Application::contentPath()).generic_string();
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream contents;
  contents << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(contents).str();
}

}  // namespace engine
