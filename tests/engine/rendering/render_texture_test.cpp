/*
 * Checks the pool of temporary render textures: a released one goes back to a caller who asks for
 * the same width, height, depth and format, and is not handed out twice at once. The tests compare
 * pointers to tell a reused texture from a new one. Sizes and depths are validated both in the
 * constructor and in GetTemporary.
 */
#include <gtest/gtest.h>

#include "engine/rendering/render_texture.h"
#include "tests/support/engine_fixture.h"

using engine::RenderTexture;
using engine::RenderTextureFormat;

namespace {

using RenderTextureTest = testing_support::EngineTest;

TEST_F(RenderTextureTest, AReleasedTemporaryIsReusedForTheSameRequestOnly) {
  auto first = RenderTexture::GetTemporary(256, 128, 24, RenderTextureFormat::RGBA8);
  EXPECT_TRUE(first->isTemporary());
  EXPECT_EQ(first->width(), 256);
  EXPECT_EQ(first->height(), 128);
  EXPECT_EQ(first->depth(), 24);
  EXPECT_EQ(first->format(), RenderTextureFormat::RGBA8);

  // In use: a second request gets a texture of its own.
  auto second = RenderTexture::GetTemporary(256, 128, 24, RenderTextureFormat::RGBA8);
  EXPECT_NE(first, second);

  RenderTexture::ReleaseTemporary(first);
  // The next three requests differ from the released texture in depth, in format, and in width and
  // height swapped. None may take it, so it is still there for the exact match that follows.
  EXPECT_NE(RenderTexture::GetTemporary(256, 128, 0, RenderTextureFormat::RGBA8), first);
  EXPECT_NE(RenderTexture::GetTemporary(256, 128, 24, RenderTextureFormat::RGB565), first);
  EXPECT_NE(RenderTexture::GetTemporary(128, 256, 24, RenderTextureFormat::RGBA8), first);
  EXPECT_EQ(RenderTexture::GetTemporary(256, 128, 24, RenderTextureFormat::RGBA8), first);
  // The texture is in use again, so the same request now gets another one.
  EXPECT_NE(RenderTexture::GetTemporary(256, 128, 24, RenderTextureFormat::RGBA8), first);
}

TEST_F(RenderTextureTest, ReleasingTwiceOrANonTemporaryTextureIsReportedAndIgnored) {
  auto temporary = RenderTexture::GetTemporary(64, 64);
  RenderTexture::ReleaseTemporary(temporary);
  // Pooling the texture a second time would let two callers hold it at once, as the two requests
  // below would show.
  RenderTexture::ReleaseTemporary(temporary);
  EXPECT_EQ(log.Count(engine::LogType::Warning, "already released"), 1);
  // Released once, so it is handed out once.
  EXPECT_EQ(RenderTexture::GetTemporary(64, 64), temporary);
  EXPECT_NE(RenderTexture::GetTemporary(64, 64), temporary);

  // A texture made directly does not belong to the pool; releasing it logs a warning and leaves it
  // out.
  auto owned = std::make_shared<RenderTexture>(64, 64);
  RenderTexture::ReleaseTemporary(owned);
  EXPECT_EQ(log.Count(engine::LogType::Warning, "not a temporary"), 1);
  EXPECT_NE(RenderTexture::GetTemporary(64, 64), owned);
  // Null is accepted as well; the call must simply return.
  RenderTexture::ReleaseTemporary(nullptr);
}

TEST_F(RenderTextureTest, InvalidSizesAndDepthsAreRefused) {
  EXPECT_THROW(RenderTexture(0, 10), std::invalid_argument);
  // A depth of 8 is refused, while 24 and 0 pass in the test above.
  EXPECT_THROW(RenderTexture(10, 10, 8), std::invalid_argument);
  EXPECT_THROW(RenderTexture::GetTemporary(-1, 10), std::invalid_argument);
}

}  // namespace
