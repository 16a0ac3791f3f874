#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/color.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/localization/label.h"

// Where an element sits in its parent's rectangle: anchors, pivot, anchored position and size
// delta, as a RectTransform takes them.
struct UiPlace {
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 position{0.0f};
  glm::vec2 size{100.0f};
  glm::vec2 pivot{0.5f};

  // Covers the parent, `inset` pixels in from every edge.
  static UiPlace Stretch(float inset = 0) { return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {-2 * inset, -2 * inset}}; }
  // A fixed size at a point of the parent (normalized), offset by `position`.
  static UiPlace At(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) { return {anchor, anchor, position, size}; }
  // The middle of the parent.
  static UiPlace Centre(glm::vec2 position, glm::vec2 size) { return At({0.5f, 0.5f}, position, size); }
  UiPlace WithPivot(glm::vec2 value) const {
    UiPlace copy = *this;
    copy.pivot = value;
    return copy;
  }
};

// A fixed caption of a screen: the translation key a localized label shows.
struct Caption {
  const char* key;
};

// The building blocks of the game's screens: canvases, plain elements, pictures, labels and
// buttons with a label, each placed in its parent's rectangle. Screens built from these can be
// tapped through the engine's pointer and drawn by the desktop display.
class UiFactory {
 public:
  // Phone screens are laid out for this resolution and scaled to the real one.
  static constexpr glm::vec2 kReferenceResolution{1080.0f, 1920.0f};

  // A root overlay canvas scaled from the reference resolution so that the whole reference
  // rectangle shows on every screen shape (the spare room goes to the edges the elements are
  // anchored to).
  static engine::GameObject* Canvas(const std::string& name, int sortingOrder);
  static engine::RectTransform* Element(const std::string& name, engine::Transform* parent, const UiPlace& place);
  // A picture: the sprite when one is named and registered, else the colour alone. It does not
  // take the pointer unless `raycast`.
  static engine::Image* Picture(const std::string& name, engine::Transform* parent, const UiPlace& place,
                                engine::Color color, const std::string& sprite = {}, bool raycast = false);
  static engine::Text* Label(const std::string& name, engine::Transform* parent, const UiPlace& place,
                             const std::string& text, int fontSize, engine::Color color = engine::Color::White());
  // A localized label showing the caption's translation, shrunk to fit its rectangle.
  static Tessarin::Localization::Label* Label(const std::string& name, engine::Transform* parent, const UiPlace& place,
                                              Caption caption, int fontSize, engine::Color color = engine::Color::White());
  // A coloured button with a centred label (its "Label" child).
  static engine::Button* Button(const std::string& name, engine::Transform* parent, const UiPlace& place,
                                const std::string& label, engine::Color color, int fontSize = 44);
  static engine::Button* Button(const std::string& name, engine::Transform* parent, const UiPlace& place,
                                Caption caption, engine::Color color, int fontSize = 44);
  static engine::Text* LabelOf(const engine::Button* button);
  // The ad icons of a scene's rewarded buttons, which its screen root keeps showing the game's
  // ad icon.
  using AdIconList = std::vector<engine::Ref<engine::Image>>;
  // A rewarded-offer button: green, with the ad icon, a square `iconSide` wide whose middle
  // sits `iconLeft` in from the button's left edge; the icon joins `adIcons`. It carries the
  // sweeping glow, which hides it in review mode. The end panels' offers take the defaults.
  static engine::Button* RewardedButton(const std::string& name, engine::Transform* parent, const UiPlace& place,
                                        const std::string& label, AdIconList& adIcons, int fontSize = 44,
                                        float iconLeft = 70, float iconSide = 80);
  static engine::Button* RewardedButton(const std::string& name, engine::Transform* parent, const UiPlace& place,
                                        Caption caption, AdIconList& adIcons, int fontSize = 44, float iconLeft = 70,
                                        float iconSide = 80);

  // Runs `action` on every click of the button for the button's whole life.
  static void OnClick(engine::Button* button, std::function<void()> action);

  // The picture on every rewarded-offer button.
  static constexpr const char* kAdIcon = "Sprites/UI/AdIcon";
  // The size of the end panels' offer buttons.
  static constexpr glm::vec2 kOfferButtonSize{640.0f, 150.0f};

  // The one palette of every screen.
  static constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
  static constexpr engine::Color kPanel{0.16f, 0.18f, 0.24f, 0.96f};
  // A card on a panel: a row, a tile.
  static constexpr engine::Color kCard{0.24f, 0.27f, 0.36f, 1.0f};
  static constexpr engine::Color kRewarded{0.2f, 0.65f, 0.25f, 1.0f};
  static constexpr engine::Color kDecline{0.45f, 0.45f, 0.5f, 1.0f};
  static constexpr engine::Color kAccent{0.95f, 0.7f, 0.15f, 1.0f};
  static constexpr engine::Color kBlue{0.2f, 0.45f, 0.85f, 1.0f};
  static constexpr engine::Color kMark{0.9f, 0.15f, 0.15f, 1.0f};
  // Text on light colours.
  static constexpr engine::Color kInk{0.13f, 0.12f, 0.16f, 1.0f};
  static constexpr engine::Color kSoftText{0.8f, 0.82f, 0.88f, 1.0f};
  // White on dark colours, ink on light ones (a button's label on its colour).
  static engine::Color ReadableOn(engine::Color background);

  // The font sizes of every screen, at the reference resolution.
  static constexpr int kTitleSize = 72;
  static constexpr int kHeadingSize = 56;
  static constexpr int kButtonSize = 44;
  static constexpr int kBodySize = 40;
  static constexpr int kSmallSize = 32;

  // Where every screen's top bar ends (back or home button on the left, the currency counter on
  // the right) and where its title sits under it, from the top edge.
  static constexpr float kTopBarHeight = 180;
  static constexpr float kTitleY = -250;
  // A title's box under the top bar.
  static UiPlace TitlePlace() { return UiPlace::At({0.5f, 1.0f}, {0.0f, kTitleY}, {900.0f, 100.0f}); }

 private:
  static engine::Button* MakeRewarded(engine::Button* button, AdIconList& adIcons, float iconLeft, float iconSide);
};
