#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Where a relative resource name lies inside the content folder. Names are relative paths
// with '/' separators; an empty name, an absolute path or one with a ".." part gives nothing,
// so no name can reach outside the folder.
std::optional<std::filesystem::path> ContentFile(std::string_view relativeName);

// The first of `name` followed by each suffix (an empty suffix is the name as given) that is a
// regular file in the content folder.
std::optional<std::filesystem::path> FindContentFile(std::string_view name, const std::vector<std::string_view>& suffixes);

// A content file's name relative to the content folder, with '/' separators.
std::string ContentRelativeName(const std::filesystem::path& file);

// The whole file, or nothing when it cannot be opened.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace engine
