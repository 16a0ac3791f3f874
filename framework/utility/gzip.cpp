/*
 * Inflates a GZip stream through a fixed buffer into a growing string, and accepts the result only
 * if zlib reports the stream's end.
 */
#include "framework/utility/gzip.h"

#include <zlib.h>

#include "framework/utility/errors.h"

namespace Tessarin::Utility {

std::string GZip::Decompress(std::span<const std::uint8_t> compressed) {
  z_stream stream{};
  // 16 + MAX_WBITS: a GZip header and trailer around the deflate data.
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) throw IOException("Cannot start GZip decompression");
  stream.next_in = const_cast<Bytef*>(compressed.data());
  stream.avail_in = static_cast<uInt>(compressed.size());
  std::string out;
  char buffer[16384];
  int status = Z_OK;
  while (status == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof buffer;
    status = inflate(&stream, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END) break;
    out.append(buffer, sizeof buffer - stream.avail_out);
    // Input is used up and the buffer has room left, so nothing is pending and the end was not
    // seen: the data is cut off. A full buffer may hide more output and needs another round.
    if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
      status = Z_BUF_ERROR;
      break;
    }
  }
  // Comes before the check so that zlib's state is freed for broken data too.
  inflateEnd(&stream);
  if (status != Z_STREAM_END) throw IOException("The GZip data is broken or cut off");
  return out;
}

}  // namespace Tessarin::Utility
