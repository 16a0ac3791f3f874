#include <cstdio>
#include <exception>
#include <filesystem>

#include "app/artgen/icon_art.h"
#include "app/artgen/model_art.h"
#include "app/artgen/money_art.h"

// Draws the game's pictures into its content folder: the faces of the money and the coupons,
// the screens' icons, and the pictures of the items and piggy-bank skins from their models.
// Usage: shop_artgen <content folder>
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: shop_artgen <content folder>\n");
    return 2;
  }
  const std::filesystem::path content = argv[1];
  if (!std::filesystem::is_directory(content)) {
    std::fprintf(stderr, "shop_artgen: no folder %s\n", content.c_str());
    return 2;
  }
  try {
    artgen::DrawMoney(content);
    artgen::DrawIcons(content);
    artgen::DrawModels(content);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "shop_artgen: %s\n", error.what());
    return 1;
  }
  return 0;
}
