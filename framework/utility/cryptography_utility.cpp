/*
 * Computes MD5 digests as hexadecimal text with OpenSSL; both overloads pass their bytes straight
 * to Digest.
 */
#include "framework/utility/cryptography_utility.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace Tessarin::Utility {

namespace {

std::string Digest(const void* data, std::size_t size) {
  // Sized for OpenSSL's largest digest; MD5 sets length to 16, which gives 32 characters.
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(data, size, digest, &length, EVP_md5(), nullptr) != 1) {
    throw std::runtime_error("MD5 digest failed");
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // The high half goes first, so byte 0x3F becomes "3" and then "f".
    text += kHex[digest[i] >> 4];
    text += kHex[digest[i] & 0xF];
  }
  return text;
}

}  // namespace

std::string CryptographyUtility::MD5(std::string_view text) { return Digest(text.data(), text.size()); }

std::string CryptographyUtility::MD5(std::span<const std::uint8_t> bytes) { return Digest(bytes.data(), bytes.size()); }

}  // namespace Tessarin::Utility
