/*
 * Puts a text label on a box and counts the pixels in the label's colour while it is visible,
 * while the box's renderer is off, and behind a wall.
 */
#include <gtest/gtest.h>

#include "engine/rendering/text_mesh.h"
#include "tests/app/desktop/render_fixture.h"

namespace {

using render_testing::CountPixels;

class LabelRenderTest : public render_testing::RenderTest {
 protected:
  const engine::Color kInk{1.0f, 0.0f, 1.0f, 1.0f};  // a colour nothing else here has

  engine::TextMesh* LabelledBox(glm::vec3 position) {
    auto* box = MakeShape("box", engine::Mesh::Box({2.0f, 0.2f, 1.0f}), position, engine::Color(0.2f, 0.6f, 0.2f));
    auto* label = box->gameObject()->AddComponent<engine::TextMesh>();
    label->SetText("$5");
    label->SetColor(kInk);
    label->SetCharacterSize(0.8f);
    // The box is 0.2 high, so its top face lies at 0.1; the text sits 0.01 above it and is not
    // buried in the surface.
    label->SetOffset({0.0f, 0.11f, 0.0f});
    return label;
  }
};

TEST_F(LabelRenderTest, ALabelShowsOnItsPieceAndHidesWithItsRendererOrBehindTheWorld) {
  MakeTableCamera();
  engine::TextMesh* label = LabelledBox({0.0f, 0.0f, 0.0f});
  EXPECT_GT(CountPixels(Render(), kInk, 0.1f), 10);

  label->gameObject()->GetComponent<engine::MeshRenderer>()->SetEnabled(false);
  EXPECT_EQ(CountPixels(Render(), kInk, 0.1f), 0);
  // Switched back on so that the final zero can only come from the wall.
  label->gameObject()->GetComponent<engine::MeshRenderer>()->SetEnabled(true);

  // A wall between the camera and the piece hides the label as it hides the piece.
  MakeShape("wall", engine::Mesh::Box({8.0f, 8.0f, 0.2f}), {0.0f, 2.0f, -3.0f}, engine::Color(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(CountPixels(Render(), kInk, 0.1f), 0);
}

}  // namespace
