#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/desktop/display/offscreen_renderer.h"
#include "engine/camera/camera.h"
#include "engine/core/core.h"
#include "engine/rendering/mesh_renderer.h"
#include "engine/rendering/sprite.h"
#include "engine/rendering/texture2d.h"
#include "engine/screen/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

void AddShape(const std::string& name, const engine::Mesh& mesh, glm::vec3 position, engine::Color color, float turn,
              std::shared_ptr<engine::Texture> face = nullptr) {
  engine::GameObject* object = engine::GameObject::Create(name);
  object->transform()->SetPosition(position);
  object->transform()->SetEulerAngles({0, turn, 0});
  auto* renderer = object->AddComponent<engine::MeshRenderer>();
  renderer->SetMesh(mesh);
  auto material = std::make_shared<engine::Material>(name);
  material->SetColor(color);
  material->SetMainTexture(std::move(face));
  renderer->SetSharedMaterial(material);
}

void AddBox(const std::string& name, glm::vec3 position, glm::vec3 size, engine::Color color, float turn) {
  AddShape(name, engine::Mesh::Box(size), position, color, turn);
}

// A face picture of the game's size for a bill (256 x 128) or a coin (128 x 128): a border and
// stripes, so each texel differs from its neighbours as printed values do.
std::shared_ptr<engine::Texture2D> Face(int width, int height, int seed) {
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool border = x < 8 || y < 8 || x >= width - 8 || y >= height - 8;
      const auto v = static_cast<std::uint8_t>(border ? 60 : 120 + ((x * 7 + y * 3 + seed * 31) % 120));
      rgba.insert(rgba.end(), {v, static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>(v / 2), 255});
    }
  }
  return engine::Texture2D::FromPixels(width, height, std::move(rgba));
}

// A busy level on a 540 x 960 window: the table, 300 bills and coins lying about it (in plain
// colours, or with their faces), 5 baskets, and a canvas of 50 elements, each a panel with a
// price text.
void BuildLevel(bool faces) {
  engine::GameObject* camera = engine::GameObject::Create("Main Camera");
  camera->SetTag(engine::Camera::kMainCameraTag);
  camera->AddComponent<engine::Camera>();
  camera->transform()->SetPosition({0.0f, 11.0f, -7.0f});
  camera->transform()->SetEulerAngles({55.0f, 0.0f, 0.0f});

  AddBox("Table", {0, 0, 0}, {9.0f, 0.2f, 13.0f}, {0.55f, 0.4f, 0.3f}, 0);
  std::vector<std::shared_ptr<engine::Texture2D>> bills, coins;
  for (int i = 0; faces && i < 10; ++i) bills.push_back(Face(256, 128, i));
  for (int i = 0; faces && i < 5; ++i) coins.push_back(Face(128, 128, 10 + i));
  for (int i = 0; i < 300; ++i) {
    const glm::vec3 at(engine::Random::Range(-4.0f, 4.0f), 0.12f + 0.03f * (i % 10), engine::Random::Range(-5.0f, 1.0f));
    const float turn = engine::Random::Range(0.0f, 360.0f);
    if (!faces) {
      AddBox("Bill", at, {0.6f, 0.02f, 0.3f}, {0.3f, 0.7f, 0.4f}, turn);
    } else if (i % 2) {
      AddShape("Bill", engine::Mesh::Box({0.6f, 0.02f, 0.3f}), at, engine::Color::White(), turn, bills[i % bills.size()]);
    } else {
      AddShape("Coin", engine::Mesh::Disc(0.26f, 0.04f), at, engine::Color::White(), turn, coins[i % coins.size()]);
    }
  }
  for (int i = 0; i < 5; ++i) {
    AddBox("Basket", {-3.2f + 1.6f * i, 0.6f, 3.5f}, {1.4f, 1.0f, 1.2f}, {0.85f, 0.35f, 0.3f}, 0);
  }

  engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
  engine::RectTransform::Ensure(canvasObject);
  canvasObject->AddComponent<engine::Canvas>();
  canvasObject->AddComponent<engine::CanvasScaler>();
  for (int i = 0; i < 50; ++i) {
    engine::GameObject* panel = engine::GameObject::Create("Panel", canvasObject->transform());
    auto* rect = engine::RectTransform::Ensure(panel);
    rect->SetSizeDelta({200, 70});
    rect->SetAnchoredPosition({-440.0f + 220.0f * (i % 5), -800.0f + 160.0f * (i / 5)});
    panel->AddComponent<engine::Image>()->SetColor({0.1f, 0.1f, 0.15f, 0.7f});
    engine::GameObject* label = engine::GameObject::Create("Price", panel->transform());
    engine::RectTransform::Ensure(label)->Place({0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* text = label->AddComponent<engine::Text>();
    text->SetText("<color=#FFD24A>$</color>" + std::to_string(i + 1) + ".50");
    text->SetFontSize(48);
    text->SetAlignment(engine::TextAlignment::MiddleCenter);
  }
}

// Draws frames of a scene offscreen at 540 x 960, after a first one that makes what a running
// game keeps (fonts and texts, uploaded textures).
void DrawFrames(benchmark::State& state, const std::string& scene, void (*build)()) {
  engine::Debug::SetEcho(false);
  engine::Engine engine;
  // The seed must be set before the scene loads, because the builder draws the bills' places and
  // turns from it; a fixed one gives each run the same picture to draw.
  engine::Random::InitState(7);
  engine::Screen::SetResolution(540, 960);
  engine::FrameDriver driver(engine);
  engine.RegisterScene(scene, build);
  engine.LoadFirstScene(scene);
  driver.Step();
  desktop::OffscreenRenderer renderer;
  renderer.Render();
  // The engine is not stepped between renders, so the same still scene is drawn each round.
  for (auto _ : state) benchmark::DoNotOptimize(renderer.Render());
}

void BuildBusyLevel() { BuildLevel(false); }

void BM_DrawBusyLevelFrameOffscreen(benchmark::State& state) { DrawFrames(state, "Busy", BuildBusyLevel); }
BENCHMARK(BM_DrawBusyLevelFrameOffscreen)->Unit(benchmark::kMillisecond);

// The same level with its money as the game draws it: 150 bills and 150 coins, each showing
// the face of one of ten bills or five coins.
void BuildBusyLevelWithFaces() { BuildLevel(true); }

void BM_DrawBusyLevelWithMoneyFacesOffscreen(benchmark::State& state) { DrawFrames(state, "Faces", BuildBusyLevelWithFaces); }
BENCHMARK(BM_DrawBusyLevelWithMoneyFacesOffscreen)->Unit(benchmark::kMillisecond);

// A canvas of 8 pictures, each showing its own 1024 x 1024 texture: every texture shown is
// checked for changes before it is drawn.
void BuildPictureWall() {
  engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
  engine::RectTransform::Ensure(canvasObject);
  canvasObject->AddComponent<engine::Canvas>();
  for (int i = 0; i < 8; ++i) {
    auto sprite = std::make_shared<engine::Sprite>();
    // A separate texture for each picture makes the renderer handle eight of them, about 8.4
    // million pixels in all; one shared texture would cut that to an eighth.
    sprite->texture = std::make_shared<engine::Texture2D>(1024, 1024);
    sprite->rectSize = {1024, 1024};
    engine::GameObject* picture = engine::GameObject::Create("Picture", canvasObject->transform());
    auto* rect = engine::RectTransform::Ensure(picture);
    rect->SetSizeDelta({240, 200});
    // Two columns by four rows: picture 5 falls in column 1, row 2, at (130, 110). The whole wall
    // spans 500 x 860, inside the 540 x 960 target.
    rect->SetAnchoredPosition({-130.0f + 260.0f * (i % 2), -330.0f + 220.0f * (i / 2)});
    picture->AddComponent<engine::Image>()->SetSprite(sprite);
  }
}

void BM_DrawPictureWallOffscreen(benchmark::State& state) { DrawFrames(state, "Pictures", BuildPictureWall); }
BENCHMARK(BM_DrawPictureWallOffscreen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
