/*
 * Writes an asset bundle to a single file and reads it back in pieces. The Reader's constructor
 * checks the header and leaves the stream at the first asset; repeated calls to Read then collect
 * assets until it returns true, after which TakeAssets moves them out. Every read goes through
 * ReadExactly, which keeps consumed_ at or below size_, and the length checks, the progress and
 * the end test depend on that.
 */
#include "engine/resources/asset_bundle_archive.h"

#include <stdexcept>
#include <system_error>

#include "engine/resources/asset_load_error.h"

namespace engine {

namespace {

template <class T>
void PutLittleEndian(std::string& out, T value) {
  // Lowest byte first, whatever the machine's own order: 0x0102 as a u32 becomes 02 01 00 00.
  for (std::size_t i = 0; i < sizeof(T); ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void PutU32(std::string& out, std::uint32_t value) { PutLittleEndian(out, value); }
void PutU64(std::string& out, std::uint64_t value) { PutLittleEndian(out, value); }

// Refuses the lengths ReadName would reject, so a written name can be read back.
void PutName(std::string& out, std::string_view name) {
  if (name.empty() || name.size() > AssetBundleArchive::MaxNameLength) {
    throw std::invalid_argument("an asset bundle name must have 1 to " +
                                std::to_string(AssetBundleArchive::MaxNameLength) + " bytes: '" + std::string(name) +
                                "'");
  }
  PutU32(out, static_cast<std::uint32_t>(name.size()));
  out += name;
}

}  // namespace

void AssetBundleArchive::Write(const std::filesystem::path& file, std::string_view bundleName,
                               const AssetBundle::Assets& assets) {
  // The header is assembled before the file is opened, so a bad bundle name throws before an
  // existing file is truncated.
  std::string header(Magic);
  PutU32(header, FormatVersion);
  PutName(header, bundleName);
  PutU32(header, static_cast<std::uint32_t>(assets.size()));
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write the asset bundle archive " + file.string());
  out.write(header.data(), static_cast<std::streamsize>(header.size()));
  for (const auto& [name, bytes] : assets) {
    std::string entry;
    PutName(entry, name);
    PutU64(entry, bytes.size());
    out.write(entry.data(), static_cast<std::streamsize>(entry.size()));
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Flushing first brings out errors of buffered data, such as a full disk, in time for the check.
  out.flush();
  if (!out) throw std::runtime_error("cannot write the asset bundle archive " + file.string());
}

AssetBundleArchive::Reader::Reader(const std::filesystem::path& file) : file_(file) {
  std::error_code error;
  // The bound for the lengths found in the file, so it is set before the first ReadExactly.
  size_ = std::filesystem::file_size(file, error);
  if (error) throw AssetLoadError("cannot read the asset bundle " + file.string() + ": " + error.message());
  in_.open(file, std::ios::binary);
  if (!in_) throw AssetLoadError("cannot read the asset bundle " + file.string());
  char magic[4];
  ReadExactly(magic, sizeof magic);
  if (std::string_view(magic, sizeof magic) != Magic) Malformed("it is not an asset bundle archive");
  if (const std::uint32_t version = ReadU32(); version != FormatVersion) {
    Malformed("its format version " + std::to_string(version) + " is not known");
  }
  bundleName_ = ReadName();
  remaining_ = ReadU32();
}

bool AssetBundleArchive::Reader::Read(std::size_t budget) {
  const std::uint64_t start = consumed_;
  // The budget is tested between assets, so one begun is read whole: with a budget of 100 and
  // assets taking 60 bytes each, names and sizes included, a call reads two and stops at 120.
  while (remaining_ > 0 && consumed_ - start < budget) {
    std::string name = ReadName();
    const std::uint64_t size = ReadU64();
    // Checked before the vector is made, so a false size cannot ask for more memory than the file
    // has bytes left.
    if (size > size_ - consumed_) Malformed("the asset '" + name + "' runs past the end of the file");
    std::vector<std::uint8_t> bytes(size);
    ReadExactly(reinterpret_cast<char*>(bytes.data()), size);
    if (!assets_.emplace(name, std::move(bytes)).second) Malformed("the asset '" + name + "' appears twice");
    --remaining_;
  }
  // An archive with no assets passes too, if the file ends right after the header.
  if (remaining_ == 0 && consumed_ != size_) Malformed("it has bytes after its last asset");
  return remaining_ == 0;
}

float AssetBundleArchive::Reader::progress() const {
  return size_ == 0 ? 1.0f : static_cast<float>(static_cast<double>(consumed_) / static_cast<double>(size_));
}

template <class T>
T AssetBundleArchive::Reader::ReadLittleEndian() {
  unsigned char bytes[sizeof(T)];
  ReadExactly(reinterpret_cast<char*>(bytes), sizeof bytes);
  T value = 0;
  // Starts from the highest byte: 02 01 00 00 builds up as 0, 0, 0x01, 0x0102.
  for (std::size_t i = sizeof(T); i-- > 0;) value = static_cast<T>((value << 8) | bytes[i]);
  return value;
}

std::uint32_t AssetBundleArchive::Reader::ReadU32() { return ReadLittleEndian<std::uint32_t>(); }
std::uint64_t AssetBundleArchive::Reader::ReadU64() { return ReadLittleEndian<std::uint64_t>(); }

std::string AssetBundleArchive::Reader::ReadName() {
  const std::uint32_t length = ReadU32();
  if (length == 0 || length > MaxNameLength) Malformed("a name has " + std::to_string(length) + " bytes");
  std::string name(length, '\0');
  ReadExactly(name.data(), length);
  return name;
}

void AssetBundleArchive::Reader::ReadExactly(char* into, std::uint64_t size) {
  // Written as a subtraction because consumed_ + size could wrap for a huge u64, while consumed_
  // never passes size_.
  if (size > size_ - consumed_) Malformed("it ends early");
  in_.read(into, static_cast<std::streamsize>(size));
  if (!in_) Malformed("it cannot be read to its end");
  consumed_ += size;
}

void AssetBundleArchive::Reader::Malformed(const std::string& what) const {
  throw AssetLoadError("the asset bundle " + file_.string() + " is malformed: " + what);
}

}  // namespace engine
