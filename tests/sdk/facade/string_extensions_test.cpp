/*
 * Runs the two splitters over inputs that set them apart: SplitWithoutEmpty drops empty pieces but
 * keeps spaces, while Split keeps empty pieces, returns the whole text for an empty separator and
 * obeys a limit on the number of pieces.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/facade/string_extensions.h"

namespace {

using Strings = std::vector<std::string>;
using namespace Vexta::Utils;

TEST(StringExtensionsTest, EachSplitCutsAsItSays) {
  EXPECT_EQ(SplitWithoutEmpty(",a,,b ,", ','), (Strings{"a", "b "}));
  EXPECT_EQ(SplitWithoutEmpty("", ','), Strings{});
  EXPECT_EQ(Split("a::b::::c", "::"), (Strings{"a", "b", "", "c"}));
  EXPECT_EQ(Split("abc", ""), Strings{"abc"});
  EXPECT_EQ(Split("", "::"), Strings{""});
  EXPECT_EQ(Split("k=v=w", '=', 2), (Strings{"k", "v=w"}));
  EXPECT_EQ(Split("a,b,c", ',', 5), (Strings{"a", "b", "c"}));
  EXPECT_EQ(Split("a,b", ',', 1), Strings{"a,b"});
  EXPECT_EQ(Split("a,b", ',', 0), Strings{});
}

}  // namespace
