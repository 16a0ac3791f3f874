/*
 * Writes image and material files into a test content folder and checks how the sprite, texture
 * and material registries find them by name. A name works with or without its file extension, and
 * sprites and textures found again are the same objects. A name that matches nothing gives null,
 * while a file that exists but cannot be read throws an error.
 */
#include <gtest/gtest.h>

#include "engine/data/data_error.h"
#include "engine/rendering/material_registry.h"
#include "engine/rendering/sprite_registry.h"
#include "engine/rendering/texture_registry.h"
#include "engine/resources/asset_load_error.h"
#include "tests/engine/content_fixture.h"
#include "tests/engine/rendering/test_images.h"

using engine::Color;
using engine::MaterialRegistry;
using engine::SpriteRegistry;
using engine::TextureRegistry;

namespace {

class RenderRegistriesTest : public testing_support::ContentTest {
 protected:
  // The image is RGBA with each byte set to 200. The bytes are PNG whatever extension `relative`
  // has.
  void WriteImage(const std::string& relative, int width, int height) {
    Write(relative, testing_support::EncodePng(width, height, 4,
                                               std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), 200)));
  }
};

TEST_F(RenderRegistriesTest, SpritesShowTheWholeImageOfTheirNameAndAreMadeOnce) {
  WriteImage("Sprites/Coin.png", 4, 2);
  WriteImage("Sprites/Photo.jpeg", 3, 3);
  const auto coin = SpriteRegistry::Find("Sprites/Coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->name, "Sprites/Coin");
  // The sprite's size is the image's size in pixels.
  EXPECT_EQ(coin->rectSize, glm::vec2(4, 2));
  ASSERT_NE(coin->texture, nullptr);
  EXPECT_EQ(coin->texture->width(), 4);
  // These compare pointers: the second lookup returns the sprite made before, and the sprite
  // shares its texture with the texture registry.
  EXPECT_EQ(SpriteRegistry::Find("Sprites/Coin"), coin);
  EXPECT_EQ(coin->texture, TextureRegistry::Find("Sprites/Coin"));
  ASSERT_NE(SpriteRegistry::Find("Sprites/Coin.png"), nullptr);
  // Photo.jpeg holds PNG data, so this lookup also shows that decoding goes by content and not by
  // extension.
  EXPECT_EQ(TextureRegistry::Find("Sprites/Photo")->height(), 3);
}

TEST_F(RenderRegistriesTest, PlaceholdersAndRegisteredAssetsAreFoundByName) {
  const auto gem = SpriteRegistry::RegisterPlaceholder("Icons/Gem", {64, 32}, Color::Red());
  EXPECT_EQ(SpriteRegistry::Find("Icons/Gem"), gem);
  // A placeholder has a size and a colour to draw with but no texture, so code that uses a sprite
  // must allow for a null one.
  EXPECT_EQ(gem->texture, nullptr);
  EXPECT_EQ(gem->rectSize, glm::vec2(64, 32));
  EXPECT_EQ(gem->placeholderColor, Color::Red());

  // A registered asset wins over a file of the same name.
  WriteImage("Sprites/Coin.png", 2, 2);
  // The registered texture is 8 by 8 and the file 2 by 2, but the pointer comparison below is what
  // tells them apart.
  auto drawn = std::make_shared<engine::Texture2D>(8, 8);
  TextureRegistry::Register("Sprites/Coin", drawn);
  EXPECT_EQ(TextureRegistry::Find("Sprites/Coin"), drawn);
  auto material = std::make_shared<engine::Material>("Glass");
  MaterialRegistry::Register("Glass", material);
  EXPECT_EQ(MaterialRegistry::Find("Glass"), material);
}

TEST_F(RenderRegistriesTest, AbsentNamesGiveNothingAndCorruptFilesAnError) {
  // A relative path that climbs out of the content folder and an absolute path are treated like an
  // absent name: the result is null, with no exception.
  for (const std::string name : {"Sprites/None", "../outside", "/etc/passwd", ""}) {
    EXPECT_EQ(SpriteRegistry::Find(name), nullptr) << name;
    EXPECT_EQ(MaterialRegistry::Find(name), nullptr) << name;
  }
  Write("Sprites/Broken.png", "not an image");
  EXPECT_THROW(SpriteRegistry::Find("Sprites/Broken"), engine::AssetLoadError);
}

TEST_F(RenderRegistriesTest, MaterialFilesDescribeColourTextureAndProperties) {
  WriteImage("Textures/Wood.png", 2, 2);
  Write("Materials/Table.json", R"({"color": [0.5, 0.25, 1], "mainTexture": "Textures/Wood",
    "mainTextureScale": [2, 3], "floats": {"gloss": 0.75}, "colors": {"rim": [1, 0, 0, 0.5]},
    "textures": {"detail": "Textures/Wood"}})");
  const auto table = MaterialRegistry::Find("Materials/Table");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->name(), "Materials/Table");
  // Three numbers leave alpha at 1; "rim" below gives four and keeps its 0.5.
  EXPECT_EQ(table->color(), Color(0.5f, 0.25f, 1.0f, 1.0f));
  EXPECT_EQ(table->mainTexture(), TextureRegistry::Find("Textures/Wood"));
  EXPECT_EQ(table->mainTextureScale(), glm::vec2(2, 3));
  // The file sets no offset, so this is the default.
  EXPECT_EQ(table->mainTextureOffset(), glm::vec2(0));
  EXPECT_FLOAT_EQ(table->GetFloat("gloss"), 0.75f);
  EXPECT_EQ(table->GetColor("rim"), Color(1, 0, 0, 0.5f));
  // Both fields name the same file and get the same texture object.
  EXPECT_EQ(table->GetTexture("detail"), table->mainTexture());
  EXPECT_EQ(MaterialRegistry::Find("Materials/Table.json")->color(), table->color());

  // "gloss" must be a number. The error has to carry the file name with its extension, although
  // the lookup left it out, and the dotted path to the faulty field.
  Write("Materials/Bad.json", R"({"floats": {"gloss": "high"}})");
  try {
    MaterialRegistry::Find("Materials/Bad");
    FAIL() << "a malformed material loaded";
  } catch (const engine::DataError& error) {
    EXPECT_EQ(error.file(), "Materials/Bad.json");
    EXPECT_EQ(error.fieldPath(), "floats.gloss");
  }
}

}  // namespace
