/*
 * Builds screen elements in layers: Element makes an object with a placed rectangle, Picture and
 * Label add one graphic to it, and Button puts a label on a picture before adding the click
 * component. RewardedButton then reworks a finished button through MakeRewarded. No state is kept
 * here; each call creates new objects under the given parent, and the child name "Label" is what
 * later steps use to find a button's caption.
 */
#include "game/screens/ui_factory.h"

#include "engine/rendering/sprite_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "game/screens/reward_button_controller.h"

engine::GameObject* UiFactory::Canvas(const std::string& name, int sortingOrder) {
  engine::GameObject* root = engine::GameObject::Create(name);
  // A rectangle from the start: elements stretched over it before the canvas wakes (inside a
  // scene build) would otherwise keep the empty size they were first laid out against.
  engine::RectTransform::Ensure(root);
  root->AddComponent<engine::Canvas>()->SetSortingOrder(sortingOrder);
  // Expand scales by the smaller of the two screen ratios. At 1536 by 2048 the height ratio, 2048
  // / 1920, is smaller than 1536 / 1080, so the canvas measures 1440 by 1920 units.
  auto* scaler = root->AddComponent<engine::CanvasScaler>();
  scaler->SetReferenceResolution(kReferenceResolution);
  // Every screen keeps the whole reference layout: a taller phone gains height, a tablet width.
  scaler->SetScreenMatchMode(engine::ScreenMatchMode::Expand);
  return root;
}

engine::RectTransform* UiFactory::Element(const std::string& name, engine::Transform* parent, const UiPlace& place) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  engine::RectTransform* rect = engine::RectTransform::Ensure(object);
  rect->SetPivot(place.pivot);
  rect->Place(place.anchorMin, place.anchorMax, place.position, place.size);
  return rect;
}

engine::Image* UiFactory::Picture(const std::string& name, engine::Transform* parent, const UiPlace& place,
                                  engine::Color color, const std::string& sprite, bool raycast) {
  auto* image = Element(name, parent, place)->gameObject()->AddComponent<engine::Image>();
  if (!sprite.empty()) image->SetSprite(engine::SpriteRegistry::Find(sprite));
  image->SetColor(color);
  image->SetRaycastTarget(raycast);
  return image;
}

engine::Text* UiFactory::Label(const std::string& name, engine::Transform* parent, const UiPlace& place,
                               const std::string& text, int fontSize, engine::Color color) {
  auto* label = Element(name, parent, place)->gameObject()->AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  label->SetColor(color);
  label->SetAlignment(engine::TextAlignment::MiddleCenter);
  // Text that is too long runs past its rectangle instead of being wrapped or cut, so callers must
  // leave room for it.
  label->SetHorizontalOverflow(engine::HorizontalOverflow::Overflow);
  label->SetVerticalOverflow(engine::VerticalOverflow::Overflow);
  // The label lets the pointer through, so a tap on a button's text reaches the face behind it.
  label->SetRaycastTarget(false);
  return label;
}

Tessarin::Localization::Label* UiFactory::Label(const std::string& name, engine::Transform* parent,
                                                const UiPlace& place, Caption caption, int fontSize,
                                                engine::Color color) {
  auto* label = Element(name, parent, place)->gameObject()->AddComponent<Tessarin::Localization::Label>();
  label->SetColor(color);
  label->SetAlignment(engine::TextAlignment::MiddleCenter);
  label->SetDefaultFontSize(fontSize);
  label->SetText(caption.key);
  return label;
}

engine::Color UiFactory::ReadableOn(engine::Color background) {
  // Weighs the channels by how bright the eye sees them, green most. kRewarded gives about 0.53
  // and gets white text; kAccent gives about 0.71 and gets ink. Alpha plays no part.
  const float light = 0.2126f * background.r + 0.7152f * background.g + 0.0722f * background.b;
  return light > 0.55f ? kInk : engine::Color::White();
}

namespace {

// A button's face: its colour with a darker band along its foot, so it stands off the screen.
engine::Image* ButtonFace(const std::string& name, engine::Transform* parent, const UiPlace& place, engine::Color color) {
  // The face must be a raycast target, because it is the graphic that receives the button's taps;
  // the foot band stays out of the pointer's way.
  engine::Image* face = UiFactory::Picture(name, parent, place, color, {}, true);
  const engine::Color foot{color.r * 0.75f, color.g * 0.75f, color.b * 0.75f, color.a};
  // Anchored along the whole bottom edge with its pivot there too, the band is as wide as the
  // button and rises 12 units from the edge, whatever the button's size.
  UiFactory::Picture("Foot", face->transform(), {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 12.0f}, {0.5f, 0.0f}}, foot);
  return face;
}

}  // namespace

engine::Button* UiFactory::Button(const std::string& name, engine::Transform* parent, const UiPlace& place,
                                  const std::string& label, engine::Color color, int fontSize) {
  engine::Image* background = ButtonFace(name, parent, place, color);
  // LabelOf and MakeRewarded look this child up by the name "Label", so renaming it here would
  // make both miss it.
  Label("Label", background->transform(), UiPlace::Stretch(8), label, fontSize, ReadableOn(color));
  return background->gameObject()->AddComponent<engine::Button>();
}

engine::Button* UiFactory::Button(const std::string& name, engine::Transform* parent, const UiPlace& place,
                                  Caption caption, engine::Color color, int fontSize) {
  engine::Image* background = ButtonFace(name, parent, place, color);
  Label("Label", background->transform(), UiPlace::Stretch(8), caption, fontSize, ReadableOn(color));
  return background->gameObject()->AddComponent<engine::Button>();
}

// Returns null for a null button, for one without a "Label" child, and when that child carries no
// engine::Text.
engine::Text* UiFactory::LabelOf(const engine::Button* button) {
  engine::Transform* label = button ? button->transform()->Find("Label") : nullptr;
  return label ? label->gameObject()->GetComponent<engine::Text>() : nullptr;
}

engine::Button* UiFactory::RewardedButton(const std::string& name, engine::Transform* parent, const UiPlace& place,
                                          const std::string& label, AdIconList& adIcons, int fontSize, float iconLeft,
                                          float iconSide) {
  // The button is built complete first, since MakeRewarded narrows the label that Button has just
  // created.
  return MakeRewarded(Button(name, parent, place, label, kRewarded, fontSize), adIcons, iconLeft, iconSide);
}

engine::Button* UiFactory::RewardedButton(const std::string& name, engine::Transform* parent, const UiPlace& place,
                                          Caption caption, AdIconList& adIcons, int fontSize, float iconLeft,
                                          float iconSide) {
  return MakeRewarded(Button(name, parent, place, caption, kRewarded, fontSize), adIcons, iconLeft, iconSide);
}

engine::Button* UiFactory::MakeRewarded(engine::Button* button, AdIconList& adIcons, float iconLeft, float iconSide) {
  // The icon is anchored to the middle of the left edge, so `iconLeft` measures to its centre, not
  // to its side.
  adIcons.emplace_back(Picture("AdIcon", button->transform(), UiPlace::At({0.0f, 0.5f}, {iconLeft, 0.0f}, {iconSide, iconSide}),
                               engine::Color::White(), kAdIcon));
  // The label keeps to the part of the button right of the icon.
  if (auto* label = dynamic_cast<engine::RectTransform*>(button->transform()->Find("Label"))) {
    // With the defaults 70 and 80, left is 70 + 40 + 8 = 118. The label is then shifted right by
    // 59 and made 126 narrower than the button, so on a 640 wide button it runs from 122 to 636.
    // The -16 in height keeps 8 units free above and below.
    const float left = iconLeft + iconSide / 2 + 8;
    label->Place({0.0f, 0.0f}, {1.0f, 1.0f}, {left / 2, 0.0f}, {-left - 8, -16.0f});
  }
  button->gameObject()->AddComponent<RewardButtonController>();
  return button;
}

void UiFactory::OnClick(engine::Button* button, std::function<void()> action) {
  // Actions add up: a second call on the same button runs both on each click. A null button is
  // ignored, and the action is dropped.
  if (button) button->clicked() += std::move(action);
}
