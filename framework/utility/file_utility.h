#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/utility/target_directory.h"

namespace Tessarin::Utility {

// File access by target folder. For every target but Global the path is relative and stays
// inside the target's folder: an absolute path or one that climbs out of it is refused with
// an ArgumentException. Failures of the file system throw IOException (IsDiskFull() tells a
// full disk). Writing to or changing StreamingAssets is refused (InvalidOperationException).
class FileUtility {
 public:
  // The target's folder joined with "/" to `path`; Global gives the path itself.
  static std::string GetGlobalPathToFile(std::string_view path, TargetDirectory target);

  // Whether a regular file, or a folder, is there; file-system errors count as absent, and a
  // path that leaves the target is an ArgumentException.
  static bool FileExists(std::string_view path, TargetDirectory target);
  static bool DirectoryExists(std::string_view path, TargetDirectory target);
  // On Android, StreamingAssets are read from the app's package (AndroidStreamingAssets).
  static std::string ReadTextFile(std::string_view path, TargetDirectory target);
  static std::vector<std::uint8_t> ReadBinaryFile(std::string_view path, TargetDirectory target);
  // Replaces the file as a whole: the text goes to a temporary file beside it, which is
  // flushed to the disk and renamed over the target, so a crash leaves the old file or the
  // new one. Missing parent folders are made.
  static void WriteTextFile(std::string_view path, std::string_view text, TargetDirectory target);
  static void WriteBinaryFile(std::string_view path, const std::vector<std::uint8_t>& bytes, TargetDirectory target);
  // Flushes a file's data, then its folder's entries (a rename into it), to the disk, so that
  // a power cut after the call cannot leave the file empty or missing. Takes an absolute path;
  // IOException when the file cannot be flushed.
  static void FlushToDisk(const std::string& absolutePath);
  // Whether a file was deleted.
  static bool DeleteFile(std::string_view path, TargetDirectory target);
  // Moving onto an existing file is refused.
  static void MoveFile(std::string_view from, std::string_view to, TargetDirectory target);
  static void CreateDirectory(std::string_view path, TargetDirectory target);
  // Names of the files directly inside the folder, sorted.
  static std::vector<std::string> GetFiles(std::string_view path, TargetDirectory target);
  // Names of the folders directly inside the folder, sorted.
  static std::vector<std::string> GetDirectories(std::string_view path, TargetDirectory target);
};

}  // namespace Tessarin::Utility
