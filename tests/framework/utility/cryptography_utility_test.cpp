/*
 * Compares MD5 digests of text and of raw bytes with known values.
 */
#include <gtest/gtest.h>

#include "framework/utility/cryptography_utility.h"

namespace {

using Tessarin::Utility::CryptographyUtility;

TEST(CryptographyUtilityTest, MD5OfTextIsTheDigestOfItsUtf8Bytes) {
  struct Case {
    std::string text;
    const char* digest;
  };
  // The escaped cases hold multi-byte characters, so they would fail if the text were converted to
  // another encoding before hashing.
  const Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
      {"h\xC3\xA9llo", "be50e8478cf24ff3595bc7307fb91b50"},
      {"\xE2\x82\xAC", "bca53fde466a76b7bee3e18997e94a7a"},
  };
  for (const Case& c : cases) EXPECT_EQ(CryptographyUtility::MD5(c.text), c.digest) << c.text;
  // An array of characters and not a literal, which would add a terminating zero and make the span
  // four bytes long.
  const std::uint8_t bytes[] = {'a', 'b', 'c'};
  EXPECT_EQ(CryptographyUtility::MD5(std::span<const std::uint8_t>(bytes)), "900150983cd24fb0d6963f7d28e17f72");
}

}  // namespace
