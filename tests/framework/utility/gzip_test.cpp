/*
 * Checks that decompression joins all members of a GZip stream and refuses damaged or oversized
 * input with an IOException whose message tells the cause.
 */
#include "framework/utility/gzip.h"

#include <gtest/gtest.h>

#include "framework/utility/errors.h"
#include "tests/support/gzipped.h"

namespace {

using Tessarin::Utility::GZip;

// Takes `a` by value and appends to that copy, so the callers' streams stay usable for further
// cases.
std::vector<std::uint8_t> Joined(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(GZipTest, EveryMemberOfAStreamIsRead) {
  const auto first = testing_support::GZipped("{\"a\":");
  const auto second = testing_support::GZipped("1}");
  EXPECT_EQ(GZip::Decompress(first), "{\"a\":");
  EXPECT_EQ(GZip::Decompress(Joined(first, second)), "{\"a\":1}");
  // An empty member in the middle adds nothing and must not end the reading early.
  EXPECT_EQ(GZip::Decompress(Joined(Joined(first, testing_support::GZipped("")), second)), "{\"a\":1}");
}

TEST(GZipTest, BrokenCutOffTrailedOrOversizedStreamsAreRefused) {
  const auto member = testing_support::GZipped(std::string(100'000, 'x'));
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::size_t limit;
    const char* message;
  };
  // Cutting 4 bytes removes only half of the 8-byte trailer, so complete data with a damaged end
  // is still refused. In the last case each member's 100,000 bytes fit into 150,000 but their sum
  // of 200,000 does not, so the limit covers the whole stream.
  const Case cases[] = {
      {"cut off", {member.begin(), member.end() - 4}, GZip::DefaultMaxOutputBytes, "broken or cut off"},
      {"trailing garbage", Joined(member, {'j', 'u', 'n', 'k'}), GZip::DefaultMaxOutputBytes, "followed by bytes"},
      {"a broken second member", Joined(member, {0x1F, 0x8B, 0x08, 0x00}), GZip::DefaultMaxOutputBytes,
       "broken or cut off"},
      {"not GZip at all", {'{', '}'}, GZip::DefaultMaxOutputBytes, "broken or cut off"},
      {"empty", {}, GZip::DefaultMaxOutputBytes, "broken or cut off"},
      {"more than the limit", member, 99'999, "holds more than 99999 bytes"},
      {"more than the limit over two members", Joined(member, member), 150'000, "holds more than 150000 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      GZip::Decompress(c.bytes, c.limit);
      ADD_FAILURE() << "decompressed";
    } catch (const Tessarin::IOException& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
  // Output of exactly the limit is allowed; one byte less, 99,999, is refused above.
  EXPECT_EQ(GZip::Decompress(member, 100'000).size(), 100'000u);
}

}  // namespace
