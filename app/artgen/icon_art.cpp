/*
 * Draws the interface pictures from layered shapes and saves them as PNG files under the content
 * folder. The drawing functions each build one picture in fixed pixel coordinates, later fills
 * covering earlier ones, and most bodies go through FillEdged for their border. DrawIcons calls
 * them and pairs the results with file names. Gift boxes are driven by data instead: the JSON
 * files name the pictures, and the last part of a name picks the colours.
 */
#include "app/artgen/icon_art.h"

#include <cmath>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/artgen/art_image.h"
#include "app/artgen/art_text.h"
#include "game/content/art_names.h"

namespace artgen {

namespace {

using engine::Color;

constexpr Color kInk{0.12f, 0.1f, 0.14f};
// The base tone of the coin, star and wheel pictures, whose lighter and darker shades are derived
// from it, so a change here shifts them together.
constexpr Color kGold{0.98f, 0.78f, 0.2f};

// A shape with a band of `width` pixels of `edge` around it.
void FillEdged(ArtImage& image, const Shape& shape, const Paint& paint, Color edge, float width) {
  // Taking width off the distance grows the shape outwards. The grown one goes first, so the paint
  // leaves a band visible and its smoothed edge blends into the border colour. A drawing therefore
  // needs `width` spare pixels around its shape.
  image.Fill([shape, width](glm::vec2 p) { return shape(p) - width; }, edge);
  image.Fill(shape, paint);
}

// The fingertip's cap is centred at y = 26 with radius 21, so it reaches y = 5, and the 6-pixel
// border takes it to the top of the picture. Moving it would move the point away from the spot
// noted below.
ArtImage Hand() {
  ArtImage hand(256, 256);
  // The fingertip is the picture's point: 30 % in from the left, at the top.
  const Shape finger = Capsule({77, 26}, {77, 126}, 21);
  const Shape palm = RoundRect({58, 108}, {188, 214}, 38);
  const Shape folded = Union({Capsule({104, 122}, {160, 122}, 20), Capsule({108, 154}, {166, 154}, 19), Capsule({110, 184}, {160, 184}, 17)});
  const Shape thumb = Capsule({66, 170}, {34, 136}, 18);
  // United before filling, so the border follows the outer silhouette and does not cut between
  // finger, palm and thumb.
  const Shape whole = Union({finger, palm, folded, thumb});
  const Color skin{1.0f, 0.85f, 0.7f}, edge{0.4f, 0.24f, 0.16f};
  FillEdged(hand, whole, Linear({60, 40}, Lighter(skin, 0.2f), {190, 220}, Darker(skin, 0.08f)), edge, 6);
  hand.Fill(Outline(folded, 3), edge.WithAlpha(0.6f));
  hand.Fill(Ellipse({77, 34}, {11, 9}), Lighter(skin, 0.6f));
  // Drawn last to cover the lower end of the palm, which reaches y = 214, while this band starts
  // at 206.
  FillEdged(hand, RoundRect({74, 206}, {192, 250}, 12), Linear({0, 206}, Color{0.35f, 0.6f, 0.95f}, {0, 250}, Color{0.2f, 0.4f, 0.8f}),
            edge, 5);
  return hand;
}

ArtImage CoinIcon() {
  ArtImage coin(128, 128);
  const glm::vec2 c = coin.size() * 0.5f;
  FillEdged(coin, Circle(c, 56), Linear({20, 20}, Lighter(kGold, 0.3f), {108, 108}, Darker(kGold, 0.25f)), Darker(kGold, 0.55f), 5);
  coin.Fill(Outline(Circle(c, 46), 4), Darker(kGold, 0.3f));
  // Sets the colour alone; the other style fields keep their defaults, bold with no outline.
  WriteText(coin, "$", c, {60, 70}, {Darker(kGold, 0.6f)});
  return coin;
}

ArtImage Heart() {
  ArtImage heart(128, 128);
  // At y = 58 the circles reach out to about x = 16.5 and 111.5, so the triangle's corners at 17
  // and 111 meet their edges without a step.
  const Shape shape = Union({Circle({44, 46}, 30), Circle({84, 46}, 30), Polygon({{17, 58}, {111, 58}, {64, 114}})});
  const Color red{0.92f, 0.18f, 0.25f};
  FillEdged(heart, shape, Linear({20, 20}, Lighter(red, 0.25f), {100, 110}, Darker(red, 0.2f)), Darker(red, 0.6f), 5);
  heart.Fill(Ellipse({40, 38}, {12, 8}), Color{1, 1, 1, 0.6f});
  return heart;
}

ArtImage StarIcon() {
  ArtImage star(128, 128);
  // The centre sits at y = 70, not 64, to balance the star: its top point is at 10 and its two
  // lowest at about 118.5, nearly equal margins.
  const Shape shape = Star({64, 70}, 60, 26);
  FillEdged(star, shape, Linear({30, 10}, Lighter(kGold, 0.35f), {100, 120}, Darker(kGold, 0.15f)), Darker(kGold, 0.6f), 5);
  star.Fill(Star({64, 70}, 30, 13), Lighter(kGold, 0.3f).WithAlpha(0.6f));
  return star;
}

ArtImage AdIcon() {
  ArtImage icon(96, 96);
  FillEdged(icon, RoundRect({10, 18}, {86, 78}, 14), Linear({0, 18}, Color{1.0f, 0.88f, 0.35f}, {0, 78}, Color{0.98f, 0.7f, 0.1f}), kInk, 4);
  icon.Fill(Polygon({{38, 32}, {38, 64}, {64, 48}}), kInk);
  return icon;
}

// Points right; the left arrow is the same turned round.
ArtImage Arrow() {
  ArtImage arrow(128, 128);
  // Corners run in order round the edge, mirrored about y = 64: a shaft from 46 to 82 and a head
  // from 16 to 112.
  const Shape shape = Polygon({{16, 46}, {62, 46}, {62, 16}, {114, 64}, {62, 112}, {62, 82}, {16, 82}});
  FillEdged(arrow, shape, Linear({0, 16}, Color::White(), {0, 112}, Color{0.85f, 0.87f, 0.9f}), Color{0.1f, 0.16f, 0.32f}, 7);
  return arrow;
}

ArtImage WheelRim() {
  ArtImage rim(512, 512);
  const glm::vec2 c = rim.size() * 0.5f;
  // The ring leaves the middle transparent. The two gold lines that follow lie inside its borders,
  // at radii 250 to 254 and 224 to 228.
  rim.Fill(Ring(c, 254, 224), Linear({0, 0}, Color{0.5f, 0.25f, 0.6f}, {512, 512}, Color{0.28f, 0.1f, 0.36f}));
  rim.Fill(Outline(Circle(c, 254), 4), kGold);
  rim.Fill(Outline(Circle(c, 228), 4), kGold);
  for (int i = 0; i < 16; ++i) {
    const float a = glm::radians(22.5f * static_cast<float>(i));
    // Sixteen dots 22.5 degrees apart close the circle, and an even count lets the two tones
    // alternate without a clash. At radius 240 and 8 pixels of their own they span 232 to 248,
    // between the gold lines.
    const glm::vec2 at = c + 240.0f * glm::vec2(std::cos(a), std::sin(a));
    rim.Fill(Circle(at, 8), i % 2 ? Color{1.0f, 0.95f, 0.7f} : kGold);
  }
  return rim;
}

ArtImage WheelHub() {
  ArtImage hub(160, 160);
  const glm::vec2 c = hub.size() * 0.5f;
  // The highlight is moved up and left by 20 each way. The far side of the disc is then about 28.3
  // + 70 = 98.3 away, just within the gradient's radius of 100.
  FillEdged(hub, Circle(c, 70), Radial(c - glm::vec2(20), 100, Lighter(kGold, 0.4f), Darker(kGold, 0.3f)), Darker(kGold, 0.6f), 6);
  hub.Fill(Star(c + glm::vec2(0, 4), 40, 17), Darker(kGold, 0.35f));
  return hub;
}

// Points down, onto the segment under it.
ArtImage WheelPointer() {
  ArtImage pointer(128, 160);
  // The triangle's upper corners lie just inside the circle, so the union has no notch. The tip at
  // y = 152 plus the 6-pixel border ends at 158, within the height of 160.
  const Shape shape = Union({Circle({64, 54}, 44), Polygon({{28, 78}, {100, 78}, {64, 152}})});
  const Color red{0.9f, 0.15f, 0.2f};
  FillEdged(pointer, shape, Linear({0, 10}, Lighter(red, 0.25f), {0, 150}, Darker(red, 0.2f)), Color::White(), 6);
  pointer.Fill(Circle({64, 54}, 16), Color::White());
  return pointer;
}

ArtImage ScratchCard() {
  ArtImage card(128, 128);
  const Color silver{0.78f, 0.8f, 0.86f};
  FillEdged(card, RoundRect({14, 24}, {114, 104}, 12), Linear({14, 24}, Lighter(silver, 0.4f), {114, 104}, Darker(silver, 0.15f)),
            Color{0.25f, 0.2f, 0.4f}, 5);
  // Six slanted strokes, starting at x = 26, 40, 54, 68, 82 and 96.
  for (float x = 26; x < 104; x += 14) card.Fill(Capsule({x, 90}, {x + 10, 80}, 2), Color{1, 1, 1, 0.7f});
  WriteText(card, "?", {64, 58}, {44, 52}, {kGold, true, 3, Color{0.35f, 0.2f, 0.5f}});
  return card;
}

ArtImage LevelNode(Color color) {
  ArtImage node(96, 96);
  const glm::vec2 c = node.size() * 0.5f;
  FillEdged(node, Circle(c, 40), Linear({0, 8}, Lighter(color, 0.25f), {0, 88}, Darker(color, 0.15f)), Darker(color, 0.5f), 5);
  return node;
}

ArtImage Tag(Color color) {
  ArtImage tag(440, 240);
  // The hole is cut from the shape before bordering, so it gets a border too: growing by 6 narrows
  // the opening from radius 11 to 5, and that middle stays transparent.
  const Shape shape = Subtract(RoundRect({6, 6}, {434, 234}, 30), Circle({34, 120}, 11));
  FillEdged(tag, shape, Linear({0, 6}, Lighter(color, 0.35f), {0, 234}, color), Darker(color, 0.45f), 6);
  tag.Fill(Outline(Circle({34, 120}, 17), 4), Darker(color, 0.35f));
  return tag;
}

ArtImage BuyButton() {
  ArtImage button(128, 64);
  const Color green{0.2f, 0.66f, 0.26f};
  // The corner of 26 stays under half the height of 56, which gives nearly round ends.
  FillEdged(button, RoundRect({4, 4}, {124, 60}, 26), Linear({0, 4}, Lighter(green, 0.25f), {0, 60}, Darker(green, 0.1f)),
            Darker(green, 0.5f), 3);
  return button;
}

// A plain white disc: tinted and filled, a wheel's round sector.
ArtImage Disc() {
  ArtImage disc(512, 512);
  // Radius 255 in a half-width of 256 leaves a pixel for the smoothed edge.
  disc.Fill(Circle({256, 256}, 255), Color::White());
  return disc;
}

ArtImage Flash() {
  ArtImage flash(128, 128);
  // The alpha falls to 0 exactly at the circle's radius, so no rim shows.
  flash.Fill(Circle({64, 64}, 64), Radial({64, 64}, 64, Color{1, 1, 0.92f, 1}, Color{1, 0.95f, 0.7f, 0}));
  return flash;
}

// A box with its lid, ribbon and bow; the rainbow one striped.
ArtImage GiftBox(Color color, Color ribbon, bool rainbow) {
  ArtImage box(256, 256);
  const Paint body = rainbow ? Paint([](glm::vec2 p) {
    static const Color stripes[] = {{0.93f, 0.3f, 0.35f}, {0.98f, 0.65f, 0.2f}, {0.98f, 0.88f, 0.3f},
                                    {0.35f, 0.78f, 0.4f}, {0.3f, 0.6f, 0.95f}, {0.62f, 0.4f, 0.9f}};
    // Diagonal stripes, as x + y is constant along them, repeating after 6 times 30 = 180. The
    // point (100, 116) gives 216, then 36, then stripe 1. The final remainder keeps the index in
    // range should the division round up to 6.
    return stripes[static_cast<int>(std::fmod(p.x + p.y, 180.0f) / 30.0f) % 6];
  })
                             : Linear({0, 100}, Lighter(color, 0.2f), {0, 240}, Darker(color, 0.2f));
  // The rainbow box takes a border tone of its own; `color` is not read for it at all.
  const Color edge = Darker(rainbow ? Color{0.5f, 0.3f, 0.6f} : color, 0.55f);
  // The order matters from here: box, lid over its top, ribbon over both, then the bow's loops and
  // the knot. Box and lid share one paint in picture coordinates, so the shading or stripes run on
  // across them.
  FillEdged(box, RoundRect({44, 116}, {212, 238}, 10), body, edge, 5);
  FillEdged(box, RoundRect({30, 86}, {226, 126}, 10), body, edge, 5);
  box.Fill(RoundRect({114, 86}, {142, 238}, 2), ribbon);
  box.Fill(Outline(RoundRect({114, 86}, {142, 238}, 2), 2), Darker(ribbon, 0.35f));
  const Shape bow = Union({Ellipse({96, 66}, {34, 20}), Ellipse({160, 66}, {34, 20})});
  FillEdged(box, bow, Solid(ribbon), Darker(ribbon, 0.45f), 4);
  box.Fill(Ellipse({96, 66}, {16, 8}), Darker(ribbon, 0.3f));
  box.Fill(Ellipse({160, 66}, {16, 8}), Darker(ribbon, 0.3f));
  FillEdged(box, Circle({128, 72}, 15), Solid(ribbon), Darker(ribbon, 0.45f), 4);
  return box;
}

// The name must equal the last part of the picture's name, case included.
struct GiftLook {
  const char* name;
  Color color, ribbon;
  bool rainbow;
};

// The first row doubles as the fallback in GiftLookOf, so reordering changes the look of unknown
// names.
constexpr GiftLook kGiftLooks[] = {
    {"Red", {0.9f, 0.2f, 0.25f}, {0.98f, 0.82f, 0.3f}, false},
    {"Blue", {0.25f, 0.45f, 0.9f}, {0.98f, 0.82f, 0.3f}, false},
    {"Golden", {0.96f, 0.78f, 0.25f}, {0.85f, 0.15f, 0.2f}, false},
    {"Rainbow", {0.7f, 0.4f, 0.9f}, {1.0f, 1.0f, 1.0f}, true},
};

// The gift box a file of the content names, by the last part of its picture's name.
const GiftLook& GiftLookOf(const std::string& picture) {
  for (const GiftLook& look : kGiftLooks) {
    // The slash demands a whole last part: "Boxes/Red" matches, "Boxes/DarkRed" does not.
    if (picture.ends_with(std::string("/") + look.name)) return look;
  }
  return kGiftLooks[0];
}

}  // namespace

void DrawIcons(const std::filesystem::path& content) {
  // The extension is appended to the name as text, so names are given without one.
  const auto save = [&content](const ArtImage& image, const std::string& name) { image.Save(content / (name + ".png")); };
  save(Hand(), ArtNames::kHand);
  save(CoinIcon(), ArtNames::kCoin);
  save(Heart(), ArtNames::kHeart);
  save(StarIcon(), ArtNames::kStar);
  save(Arrow(), ArtNames::kArrow);
  save(WheelRim(), ArtNames::kWheelRim);
  save(WheelHub(), ArtNames::kWheelHub);
  save(WheelPointer(), ArtNames::kWheelPointer);
  save(ScratchCard(), ArtNames::kScratchCard);
  save(Disc(), ArtNames::kDisc);
  save(AdIcon(), "Sprites/UI/AdIcon");
  save(LevelNode({0.38f, 0.42f, 0.55f}), "Sprites/UI/LevelNode");
  save(LevelNode(kGold), "Sprites/UI/LevelNodeActive");
  save(Tag({0.98f, 0.96f, 0.88f}), "Sprites/UI/PriceTag");
  save(Tag({1.0f, 0.86f, 0.3f}), "Sprites/UI/DiscountTag");
  save(Tag({0.96f, 0.78f, 0.25f}), "Sprites/UI/VipPriceTag");
  save(Tag({0.92f, 0.62f, 0.12f}), "Sprites/UI/VipDiscountTag");
  save(BuyButton(), "Sprites/UI/BuyButton");
  save(Flash(), "Sprites/Effects/Flash");
  // A missing GiftBoxes folder throws here, after the fixed pictures have been saved, and ends the
  // run.
  for (const auto& file : std::filesystem::directory_iterator(content / "GiftBoxes")) {
    if (file.path().extension() != ".json") continue;
    // A file without the field yields an empty name and is skipped; malformed JSON throws.
    const std::string picture = nlohmann::json::parse(std::ifstream(file.path())).value("giftBoxTypeSprite", "");
    if (picture.empty()) continue;
    const GiftLook& look = GiftLookOf(picture);
    // The look depends on the name alone, so two files naming the same picture write the same
    // image, whatever order the folder is read in.
    save(GiftBox(look.color, look.ribbon, look.rainbow), picture);
  }
}

}  // namespace artgen
