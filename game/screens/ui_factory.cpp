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
  auto* scaler = root->AddComponent<engine::CanvasScaler>();
  scaler->SetReferenceResolution(kReferenceResolution);
  scaler->SetMatchWidthOrHeight(0.5f);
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
  label->SetHorizontalOverflow(engine::HorizontalOverflow::Overflow);
  label->SetVerticalOverflow(engine::VerticalOverflow::Overflow);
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

engine::Button* UiFactory::Button(const std::string& name, engine::Transform* parent, const UiPlace& place,
                                  const std::string& label, engine::Color color, int fontSize) {
  engine::Image* background = Picture(name, parent, place, color, {}, true);
  Label("Label", background->transform(), UiPlace::Stretch(8), label, fontSize);
  return background->gameObject()->AddComponent<engine::Button>();
}

engine::Button* UiFactory::Button(const std::string& name, engine::Transform* parent, const UiPlace& place,
                                  Caption caption, engine::Color color, int fontSize) {
  engine::Image* background = Picture(name, parent, place, color, {}, true);
  Label("Label", background->transform(), UiPlace::Stretch(8), caption, fontSize);
  return background->gameObject()->AddComponent<engine::Button>();
}

engine::Text* UiFactory::LabelOf(const engine::Button* button) {
  engine::Transform* label = button ? button->transform()->Find("Label") : nullptr;
  return label ? label->gameObject()->GetComponent<engine::Text>() : nullptr;
}

engine::Button* UiFactory::RewardedButton(const std::string& name, engine::Transform* parent, const UiPlace& place,
                                          const std::string& label, AdIconList& adIcons, int fontSize, float iconLeft,
                                          float iconSide) {
  return MakeRewarded(Button(name, parent, place, label, kRewarded, fontSize), adIcons, iconLeft, iconSide);
}

engine::Button* UiFactory::RewardedButton(const std::string& name, engine::Transform* parent, const UiPlace& place,
                                          Caption caption, AdIconList& adIcons, int fontSize, float iconLeft,
                                          float iconSide) {
  return MakeRewarded(Button(name, parent, place, caption, kRewarded, fontSize), adIcons, iconLeft, iconSide);
}

engine::Button* UiFactory::MakeRewarded(engine::Button* button, AdIconList& adIcons, float iconLeft, float iconSide) {
  adIcons.emplace_back(Picture("AdIcon", button->transform(), UiPlace::At({0.0f, 0.5f}, {iconLeft, 0.0f}, {iconSide, iconSide}),
                               engine::Color::White(), kAdIcon));
  button->gameObject()->AddComponent<RewardButtonController>();
  return button;
}

void UiFactory::OnClick(engine::Button* button, std::function<void()> action) {
  if (button) button->clicked() += std::move(action);
}
