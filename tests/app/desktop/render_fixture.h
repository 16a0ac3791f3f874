#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/desktop/display/offscreen_renderer.h"
#include "app/desktop/display/pixel_image.h"
#include "app/desktop/display/png_file.h"
#include "engine/camera/camera.h"
#include "engine/core/core.h"
#include "engine/rendering/mesh_renderer.h"
#include "engine/screen/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/engine_fixture.h"

namespace render_testing {

inline bool Near(engine::Color got, engine::Color want, float tolerance) {
  return std::max({std::abs(got.r - want.r), std::abs(got.g - want.g), std::abs(got.b - want.b),
                   std::abs(got.a - want.a)}) <= tolerance;
}

inline ::testing::AssertionResult ColorNear(engine::Color got, engine::Color want, float tolerance = 0.025f) {
  if (Near(got, want, tolerance)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << ", " << got.a
                                       << "), want (" << want.r << ", " << want.g << ", " << want.b << ", " << want.a
                                       << ")";
}

inline int CountPixels(const desktop::PixelImage& frame, engine::Color color, float tolerance) {
  int count = 0;
  for (int y = 0; y < frame.height(); ++y) {
    for (int x = 0; x < frame.width(); ++x) count += Near(frame.At(x, y), color, tolerance) ? 1 : 0;
  }
  return count;
}

inline engine::Color Lit(engine::Color color, float light) {
  return {color.r * light, color.g * light, color.b * light, 1.0f};
}

// An engine on a small screen with an offscreen renderer.
class RenderTest : public testing_support::EngineTest {
 public:  // the helpers are used by tables of cases too
  static constexpr int kWidth = 180;
  static constexpr int kHeight = 320;

  RenderTest() { engine::Screen::SetResolution(kWidth, kHeight); }

  engine::Camera* MakeCamera(glm::vec3 position, glm::vec3 eulerDegrees) {
    engine::GameObject* object = engine::GameObject::Create("Main Camera");
    object->SetTag(engine::Camera::kMainCameraTag);
    object->transform()->SetPosition(position);
    object->transform()->SetEulerAngles(eulerDegrees);
    return object->AddComponent<engine::Camera>();
  }

  // Above the near edge of a table at the origin, looking down at it, as the game's camera does.
  engine::Camera* MakeTableCamera() { return MakeCamera({0.0f, 11.0f, -7.0f}, {55.0f, 0.0f, 0.0f}); }

  engine::MeshRenderer* MakeShape(const std::string& name, const engine::Mesh& mesh, glm::vec3 position,
                                  engine::Color color, engine::Transform* parent = nullptr) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform()->SetPosition(position);
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(mesh);
    auto material = std::make_shared<engine::Material>(name);
    material->SetColor(color);
    renderer->SetSharedMaterial(material);
    return renderer;
  }

  engine::Canvas* MakeCanvas(const std::string& name = "Canvas") {
    engine::GameObject* object = engine::GameObject::Create(name);
    engine::RectTransform::Ensure(object);
    return object->AddComponent<engine::Canvas>();
  }

  // An element of `size` centred on `position` from its parent's centre.
  engine::RectTransform* MakeRect(engine::Transform* parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    auto* rect = engine::RectTransform::Ensure(object);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
  }

  engine::Image* MakeImage(engine::Transform* parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                           engine::Color color) {
    auto* image = MakeRect(parent, name, position, size)->gameObject()->AddComponent<engine::Image>();
    image->SetColor(color);
    return image;
  }

  // Replaces every object with what `build` makes (a scene load), so a table of cases can
  // reuse one engine.
  void LoadScene(const std::string& name, std::function<void()> build) {
    engine.RegisterScene(name, std::move(build));
    engine.RequestSceneLoad(name);
    Step();
  }

  // Runs a frame (which places canvases and lays out), then draws it.
  desktop::PixelImage Render() {
    Step();
    return renderer.Render();
  }

  // Saves a frame as screenshots/<name>.png in the build folder, where a test run leaves the
  // pictures the docs show.
  static std::filesystem::path SaveScreenshot(const desktop::PixelImage& frame, const std::string& name) {
    const std::filesystem::path folder(SHOP_SCREENSHOT_DIR);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / (name + ".png");
    desktop::SavePng(frame, file);
    return file;
  }

  // The pixel under a screen point (origin bottom-left, as the engine's screen has it).
  static engine::Color At(const desktop::PixelImage& image, glm::vec2 screen) {
    return image.At(static_cast<int>(screen.x), image.height() - 1 - static_cast<int>(screen.y));
  }
  static engine::Color At(const desktop::PixelImage& image, glm::vec3 screen) { return At(image, glm::vec2(screen)); }

  desktop::OffscreenRenderer renderer;
};

}  // namespace render_testing
