#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/resources/asset_bundle.h"

namespace engine {

// The archive form of an asset bundle, one file, all numbers little-endian:
//   "BNDL", u32 format version (1), u32 name length, the bundle name,
//   u32 asset count, then per asset: u32 name length, the asset name, u64 size, the bytes.
// Names are non-empty UTF-8 and unique within the archive.
class AssetBundleArchive {
 public:
  static constexpr std::string_view Magic = "BNDL";
  static constexpr std::uint32_t FormatVersion = 1;
  static constexpr std::uint32_t MaxNameLength = 4096;

  // Writes the archive whole; std::runtime_error when the file cannot be written.
  static void Write(const std::filesystem::path& file, std::string_view bundleName, const AssetBundle::Assets& assets);

  // Reads an archive piece by piece. Every malformed part (a bad header, a length past the
  // end of the file, an empty or repeated name) throws AssetLoadError.
  class Reader {
   public:
    // Opens the file and reads its header; a file that cannot be read, or a bad header,
    // throws AssetLoadError. bundleName is the name the header gives.
    explicit Reader(const std::filesystem::path& file);
    const std::string& bundleName() const { return bundleName_; }
    // Reads assets until at least `budget` bytes were read or none is left; true when done.
    bool Read(std::size_t budget);
    float progress() const;
    AssetBundle::Assets TakeAssets() { return std::move(assets_); }

   private:
    template <class T>
    T ReadLittleEndian();
    std::uint32_t ReadU32();
    std::uint64_t ReadU64();
    std::string ReadName();
    void ReadExactly(char* into, std::uint64_t size);
    [[noreturn]] void Malformed(const std::string& what) const;

    std::filesystem::path file_;
    std::ifstream in_;
    std::uint64_t size_ = 0;
    std::uint64_t consumed_ = 0;
    std::string bundleName_;
    std::uint32_t remaining_ = 0;
    AssetBundle::Assets assets_;
  };
};

}  // namespace engine
