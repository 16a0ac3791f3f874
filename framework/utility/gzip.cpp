#include "framework/utility/gzip.h"

#include <zlib.h>

#include <limits>

#include "framework/utility/errors.h"

namespace Tessarin::Utility {

namespace {

bool StartsAMember(const z_stream& stream) {
  return stream.avail_in >= 2 && stream.next_in[0] == 0x1F && stream.next_in[1] == 0x8B;
}

}  // namespace

std::string GZip::Decompress(std::span<const std::uint8_t> compressed, std::size_t maxOutputBytes) {
  if (compressed.size() > std::numeric_limits<uInt>::max()) throw IOException("The GZip data is too large");
  z_stream stream{};
  // 16 + MAX_WBITS: a GZip header and trailer around the deflate data.
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) throw IOException("Cannot start GZip decompression");
  struct End {
    z_stream* stream;
    ~End() { inflateEnd(stream); }
  } end{&stream};
  stream.next_in = const_cast<Bytef*>(compressed.data());
  stream.avail_in = static_cast<uInt>(compressed.size());
  std::string out;
  char buffer[16384];
  while (true) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof buffer;
    const int status = inflate(&stream, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END) throw IOException("The GZip data is broken or cut off");
    const std::size_t produced = sizeof buffer - stream.avail_out;
    if (produced > maxOutputBytes - out.size()) {
      throw IOException("The GZip data holds more than " + std::to_string(maxOutputBytes) + " bytes");
    }
    out.append(buffer, produced);
    if (status == Z_STREAM_END) {
      if (stream.avail_in == 0) return out;
      // A stream may be several members one after another (as concatenated files make).
      if (!StartsAMember(stream)) throw IOException("The GZip data is followed by bytes that are not GZip data");
      if (inflateReset(&stream) != Z_OK) throw IOException("Cannot go on with the next GZip member");
      continue;
    }
    // All input used without the member's end while output room was left: it is cut off.
    if (stream.avail_in == 0 && stream.avail_out != 0) throw IOException("The GZip data is broken or cut off");
  }
}

}  // namespace Tessarin::Utility
