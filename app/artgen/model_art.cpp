/*
 * Photographs the game's models and saves them as labelled pictures. DrawModels starts the engine,
 * registers the models and walks the data folders; for an entry that names a picture it passes a
 * builder to Photograph. That builds the model, finds the closest camera distance that holds it,
 * renders it, and clears the background to transparent. Labelled then adds the name plate below.
 * The scene is shared between pictures, so the model and camera are destroyed before the next one
 * is built.
 */
#include "app/artgen/model_art.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "app/artgen/art_image.h"
#include "app/artgen/art_text.h"
#include "app/desktop/display/frame_renderer.h"
#include "app/desktop/display/offscreen_renderer.h"
#include "engine/camera/camera.h"
#include "engine/core/core.h"
#include "engine/core/lifetime.h"
#include "engine/core/templates.h"
#include "engine/rendering/renderer.h"
#include "engine/screen/screen.h"
#include "game/content/gameplay_templates.h"
#include "game/content/model_assets.h"
#include "game/piggy_bank/piggy_bank_model.h"

namespace artgen {

namespace {

using engine::Color;

// The model is drawn twice the picture's size and halved, which smooths its edges.
constexpr int kPictureSize = 256;
// The remaining 56 of the 256 rows hold the name plate.
constexpr int kModelHeight = 200;
constexpr float kFieldOfView = 30;
constexpr float kPitch = 22;
// The share of the frame's width and height the model's box may take.
constexpr float kFill = 0.9f;
// A flat model (a rug, a coupon) is tilted towards the eye by this much to show its face.
constexpr float kFlatTilt = -55;

// Draws what `build` makes, seen from the front and a little above and filling the frame,
// transparent around it.
ArtImage Photograph(const std::function<engine::GameObject*()>& build) {
  // Asks for a 512 by 400 frame, which Halved brings down to 256 by 200 at the end.
  engine::Screen::SetResolution(2 * kPictureSize, 2 * kModelHeight);
  // The builder hands over its root object, which is destroyed here after the rendering.
  engine::GameObject* model = build();
  if (!model) throw std::runtime_error("a model to draw was not built");
  // An inverted box, so the first renderer's bounds replace both corners.
  glm::vec3 lo(std::numeric_limits<float>::infinity()), hi(-std::numeric_limits<float>::infinity());
  for (const engine::Renderer* renderer : model->GetComponentsInChildren<engine::Renderer>()) {
    lo = glm::min(lo, renderer->bounds().min());
    hi = glm::max(hi, renderer->bounds().max());
  }
  engine::GameObject* eye = engine::GameObject::Create("Main Camera");
  eye->SetTag(engine::Camera::kMainCameraTag);
  auto* camera = eye->AddComponent<engine::Camera>();
  camera->SetFieldOfView(kFieldOfView);
  const glm::vec3 centre = (lo + hi) * 0.5f;
  eye->transform()->SetEulerAngles({kPitch, 0.0f, 0.0f});
  // Read after the rotation is set; the search below slides the camera back along this line and
  // never turns it.
  const glm::vec3 forward = eye->transform()->forward();
  // The nearest place from which the model's box fills the frame but for a margin.
  const auto fits = [&](float distance) {
    // Testing a distance also moves the camera there, which the last call below depends on.
    eye->transform()->SetPosition(centre - forward * distance);
    for (int i = 0; i < 8; ++i) {
      // The three bits of i choose low or high per axis: i = 5 gives high x, low y, high z.
      const glm::vec3 corner{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
      const glm::vec3 v = camera->WorldToViewportPoint(corner);
      // With kFill at 0.9, corners must fall between 0.05 and 0.95 of the frame. The depth test
      // comes first because a point behind the eye can still project into that range.
      if (v.z <= camera->nearClipPlane() || std::abs(v.x - 0.5f) > kFill / 2 || std::abs(v.y - 0.5f) > kFill / 2) return false;
    }
    return true;
  };
  // The full diagonal over the sine of the half angle is twice what a sphere around the box needs,
  // which gives a generous upper end. A diagonal of 1 starts at about 3.86 + 1 = 4.86.
  float near = 0.0f, far = glm::length(hi - lo) / std::sin(glm::radians(kFieldOfView) * 0.5f) + 1.0f;
  // Bisection that keeps far at a distance that fits and near at one that does not; 30 halvings
  // narrow the gap to the limits of a float.
  for (int step = 0; step < 30; ++step) {
    const float middle = (near + far) / 2;
    (fits(middle) ? far : near) = middle;
  }
  // The last distance tried may have been one that did not fit, so this puts the camera back at
  // the one that did.
  fits(far);

  desktop::OffscreenRenderer renderer;
  const desktop::PixelImage frame = renderer.Render();
  engine::DestroyImmediate(model);
  engine::DestroyImmediate(eye);

  // Converted by the same rounding as Save uses, to give bytes that can be compared exactly with
  // the frame's.
  const desktop::PixelImage background = [] {
    desktop::PixelImage one(1, 1);
    const engine::Color c = desktop::kBackgroundColor;
    one.data()[0] = engine::Color::ChannelToByte(c.r);
    one.data()[1] = engine::Color::ChannelToByte(c.g);
    one.data()[2] = engine::Color::ChannelToByte(c.b);
    return one;
  }();
  ArtImage photo(frame.width(), frame.height());
  for (int y = 0; y < frame.height(); ++y) {
    for (int x = 0; x < frame.width(); ++x) {
      const std::uint8_t* p = frame.data() + (static_cast<std::size_t>(y) * frame.width() + x) * 4;
      // Background pixels stay transparent; a difference of one step in one channel is enough to
      // count as model.
      if (std::equal(p, p + 3, background.data())) continue;
      // Model pixels go in fully opaque, and partial alpha comes from the halving: an edge block
      // with two of its four pixels covered gets 0.5.
      photo.Blend(x, y, frame.At(x, y).WithAlpha(1.0f), 1.0f);
    }
  }
  return photo.Halved();
}

ArtImage Labelled(const ArtImage& photo, const std::string& name) {
  ArtImage picture(kPictureSize, kPictureSize);
  picture.Draw(photo, {0, 0});
  // The plate spans y = 204 to 252, and the text below is centred on its middle, 228. An empty
  // name leaves the plate blank.
  picture.Fill(RoundRect({6, kModelHeight + 4.0f}, {kPictureSize - 6.0f, kPictureSize - 4.0f}, 16), Color{0.14f, 0.16f, 0.24f, 0.92f});
  WriteText(picture, name, {kPictureSize / 2.0f, kModelHeight + 28.0f}, {kPictureSize - 28.0f, 36}, {Color::White()});
  return picture;
}

nlohmann::json Read(const std::filesystem::path& file) { return nlohmann::json::parse(std::ifstream(file)); }

// Every data file of a content folder.
template <class Each>
void ForEachFile(const std::filesystem::path& folder, Each each) {
  // A folder the content lacks is passed over without an error.
  if (!std::filesystem::is_directory(folder)) return;
  for (const auto& file : std::filesystem::directory_iterator(folder)) {
    if (file.path().extension() == ".json") each(file.path(), Read(file.path()));
  }
}

void DrawTemplate(const std::filesystem::path& content, const nlohmann::json& data, const char* modelField) {
  const std::string picture = data.value("itemSprite", ""), model = data.value(modelField, "");
  // Entries without a picture, or whose model is not registered, are skipped silently.
  if (picture.empty() || !engine::Template::Exists(model)) return;
  const ArtImage photo = Photograph([&model] {
    // The tilt goes on this parent, so the model keeps whatever rotation its template gives it.
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    engine::GameObject* object = engine::Instantiate(engine::Template(model), holder->transform());
    glm::vec3 lo(std::numeric_limits<float>::infinity()), hi(-lo);
    for (const engine::Renderer* renderer : object->GetComponentsInChildren<engine::Renderer>()) {
      lo = glm::min(lo, renderer->bounds().min());
      hi = glm::max(hi, renderer->bounds().max());
    }
    const glm::vec3 size = hi - lo;
    // Flat means a height below 30 % of the longer horizontal side: a 2 by 0.1 by 1 model has 0.1
    // < 0.6 and is tilted. Photograph measures the bounds again after the turn.
    if (size.y < 0.3f * std::max(size.x, size.z)) holder->transform()->SetEulerAngles({kFlatTilt, 0.0f, 0.0f});
    return holder;
  });
  Labelled(photo, data.value("itemName", "")).Save(content / (picture + ".png"));
}

}  // namespace

void DrawModels(const std::filesystem::path& content) {
  // Must outlive the drawing below, so it is held until the function returns.
  engine::Engine engine;
  engine::Application::SetContentPath(content);
  // The models only: the data that names their pictures cannot load before they exist.
  ModelAssets::Register();
  GameplayTemplates::Register();
  ForEachFile(content / "Items", [&](const auto&, const nlohmann::json& item) { DrawTemplate(content, item, "itemModel"); });
  for (const char* folder : {"Inventory/Items", "Inventory/Coupons"}) {
    // These files name their model in `itemTemplate`, where the shop items use `itemModel`.
    ForEachFile(content / folder, [&](const auto&, const nlohmann::json& item) { DrawTemplate(content, item, "itemTemplate"); });
  }
  ForEachFile(content / "AnimalBanks", [&](const std::filesystem::path& file, const nlohmann::json& bank) {
    const std::string picture = bank.value("ShopImage", "");
    if (picture.empty()) return;
    // The skin is named by the file itself, without its extension, and also serves as the label
    // when the data gives no name.
    const std::string skin = file.stem().string();
    const ArtImage photo = Photograph([&skin] {
      engine::GameObject* holder = engine::GameObject::Create("Bank");
      // Turned about the vertical to show the front and one side together.
      holder->transform()->SetEulerAngles({0.0f, -35.0f, 0.0f});
      PiggyBankModel::BuildIntact(skin, holder->transform());
      return holder;
    });
    Labelled(photo, bank.value("AnimalBankName", skin)).Save(content / (picture + ".png"));
  });
}

}  // namespace artgen
