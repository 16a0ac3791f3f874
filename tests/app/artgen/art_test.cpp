#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/artgen/icon_art.h"
#include "app/artgen/money_art.h"
#include "engine/core/application.h"
#include "engine/rendering/texture2d.h"
#include "tests/support/temp_dir.h"

namespace {

// The pictures in content/ are what the generator draws: drawn again, each is the same to the
// pixel, so a change to the art is a change to its code.
TEST(ArtTest, TheContentsMoneyAndIconsAreTheGeneratorsDrawing) {
  const std::filesystem::path content = engine::Application::contentPath();
  testing_support::TempDir drawn;
  std::filesystem::copy(content / "GiftBoxes", drawn.path() / "GiftBoxes");
  artgen::DrawMoney(drawn.path());
  artgen::DrawIcons(drawn.path());
  int pictures = 0;
  for (const auto& file : std::filesystem::recursive_directory_iterator(drawn.path())) {
    if (file.path().extension() != ".png") continue;
    const std::filesystem::path name = std::filesystem::relative(file.path(), drawn.path());
    SCOPED_TRACE(name.string());
    ASSERT_TRUE(std::filesystem::exists(content / name)) << "run ./dev art";
    const auto fresh = engine::Texture2D::Load(file.path());
    const auto shipped = engine::Texture2D::Load(content / name);
    EXPECT_EQ(fresh->pixels(), shipped->pixels()) << "run ./dev art";
    ++pictures;
  }
  EXPECT_GT(pictures, 40) << "the money's faces, the coupons and the icons";
}

}  // namespace
