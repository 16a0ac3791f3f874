#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// Replaces the file's contents as one step: the text goes to a sibling file that is flushed to
// disk and then renamed over the target, so a reader (or a crash) sees the old contents or the
// new ones, never a mix. Creates the folder when missing. Throws std::filesystem::filesystem_error
// when the file cannot be written; the old contents are left as they were.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view contents);

}  // namespace platform
