/*
 * Builds the faces of notes, coins, gold pieces and coupons from shapes and text alone, and saves
 * each as a PNG under the content folder. DrawMoney walks the tables of values and coupon kinds,
 * hands each entry to a painter that returns a finished image, and files it under the name
 * ArtNames gives. The painters work back to front, later fills covering earlier ones, so the order
 * of their calls is part of the picture.
 */
#include "app/artgen/money_art.h"

#include <cmath>
#include <string>

#include "app/artgen/art_image.h"
#include "app/artgen/art_text.h"
#include "game/content/art_names.h"
#include "game/content/gameplay_templates.h"
#include "game/money/calculator.h"

namespace artgen {

namespace {

using engine::Color;

struct BillLook {
  float unit;
  Color paper, ink;
};

// A paper colour a value, so a player tells the notes apart at a glance.
constexpr BillLook kBills[] = {
    {1, {0.8f, 0.86f, 0.72f}, {0.18f, 0.34f, 0.2f}},      {5, {0.8f, 0.72f, 0.92f}, {0.33f, 0.18f, 0.5f}},
    {10, {0.99f, 0.8f, 0.6f}, {0.55f, 0.28f, 0.08f}},     {20, {0.6f, 0.86f, 0.55f}, {0.08f, 0.38f, 0.14f}},
    {50, {0.98f, 0.68f, 0.72f}, {0.55f, 0.1f, 0.2f}},     {100, {0.6f, 0.86f, 0.92f}, {0.04f, 0.33f, 0.44f}},
    {200, {0.98f, 0.9f, 0.5f}, {0.48f, 0.36f, 0.04f}},    {500, {0.64f, 0.74f, 0.98f}, {0.1f, 0.18f, 0.55f}},
    {1000, {0.92f, 0.64f, 0.52f}, {0.48f, 0.16f, 0.08f}}, {2000, {0.88f, 0.8f, 0.98f}, {0.3f, 0.14f, 0.45f}},
};
// One look serves all the crypto notes: Bill takes the value as text and does not read the unit,
// so the 0 here has no effect.
constexpr BillLook kCryptoBill{0, {0.55f, 0.38f, 0.82f}, {0.98f, 0.9f, 0.5f}};

constexpr Color kCopper{0.82f, 0.5f, 0.3f};
constexpr Color kSilver{0.8f, 0.82f, 0.86f};
constexpr Color kGold{0.95f, 0.78f, 0.32f};
constexpr Color kCryptoMetal{0.96f, 0.6f, 0.2f};

std::string ValueText(float unit) { return Calculator::MoneyTextForUI(unit); }

ArtImage Bill(const BillLook& look, const std::string& value, const std::string& caption) {
  ArtImage bill(256, 128);
  const glm::vec2 size = bill.size(), centre = size * 0.5f;
  bill.Fill(RoundRect({0, 0}, size, 4), Linear({0, 0}, Lighter(look.paper, 0.25f), size, look.paper));
  bill.Fill(Outline(RoundRect({5, 5}, size - 5.0f, 6), 4), look.ink.WithAlpha(0.85f));
  bill.Fill(Outline(RoundRect({13, 13}, size - 13.0f, 3), 1.5f), look.ink.WithAlpha(0.4f));
  // The rings shrink from 66 by 46 to 61 by 42 and 56 by 38, all larger than the 52 by 36 oval
  // filled next, so none of them is covered.
  for (float r = 0; r < 3; ++r) {
    bill.Fill(Outline(Ellipse(centre, {66 - 5 * r, 46 - 4 * r}), 1.2f), look.ink.WithAlpha(0.25f));
  }
  bill.Fill(Ellipse(centre, {52, 36}), Lighter(look.paper, 0.55f));
  for (const float x : {40.0f, 216.0f}) {
    bill.Fill(Circle({x, centre.y}, 17), Lighter(look.paper, 0.5f));
    bill.Fill(Outline(Circle({x, centre.y}, 17), 2), look.ink.WithAlpha(0.7f));
    WriteText(bill, "$", {x, centre.y}, {22, 26}, {look.ink});
  }
  WriteText(bill, value, centre + glm::vec2(0, 1), {96, 64}, {look.ink});
  // The corners mirror each other about the centre: 34 and 222 add up to the width of 256, 28 and
  // 100 to the height of 128. Another image size would need new positions here.
  for (const glm::vec2 corner : {glm::vec2(34, 28), glm::vec2(222, 28), glm::vec2(34, 100), glm::vec2(222, 100)}) {
    WriteText(bill, value, corner, {42, 22}, {look.ink});
  }
  if (!caption.empty()) WriteText(bill, caption, {centre.x, 112}, {90, 14}, {look.ink});
  return bill;
}

ArtImage Coin(Color metal, const std::string& value) {
  ArtImage coin(128, 128);
  const glm::vec2 centre = coin.size() * 0.5f;
  // The whole square gets dark metal before the disc goes on, so the corners outside the circle
  // are coloured instead of left empty.
  coin.Fill(RoundRect({0, 0}, coin.size(), 0), Darker(metal, 0.3f));
  coin.Fill(Circle(centre, 63), Linear({0, 0}, Lighter(metal, 0.3f), coin.size(), Darker(metal, 0.35f)));
  // The face's radius is 8 less than the disc's, which leaves that much of the disc showing as a
  // rim.
  coin.Fill(Circle(centre, 55), Radial(centre - glm::vec2(12), 70, Lighter(metal, 0.35f), Darker(metal, 0.1f)));
  coin.Fill(Outline(Circle(centre, 55), 2), Darker(metal, 0.4f));
  // 24 dots at steps of 15 degrees close the full circle; at radius 48 they stay inside the face's
  // edge at 55.
  for (int i = 0; i < 24; ++i) {
    const float a = glm::radians(15.0f * static_cast<float>(i));
    coin.Fill(Circle(centre + 48.0f * glm::vec2(std::cos(a), std::sin(a)), 1.8f), Darker(metal, 0.35f));
  }
  WriteText(coin, value, centre, {80, 52}, {Darker(metal, 0.6f), true, 1, Lighter(metal, 0.5f)});
  return coin;
}

// Limits are tested from the highest down, so a unit takes the first one it reaches: 0.5 is gold,
// 0.25 and 0.05 are silver, 0.01 is copper.
Color CoinMetal(float unit) {
  if (unit >= 0.5f) return kGold;
  if (unit >= 0.05f) return kSilver;
  return kCopper;
}

ArtImage CouponFace(const GameplayTemplates::CouponKind& kind) {
  ArtImage coupon(256, 150);
  const glm::vec2 size = coupon.size();
  // Two circles centred on the side edges, halfway down, bite a notch of radius 16 out of each
  // side. The fill and the outline share this shape, so the border follows the notches.
  const Shape ticket = Subtract(RoundRect({2, 2}, size - 2.0f, 14),
                                Union({Circle({0, size.y / 2}, 16), Circle({size.x, size.y / 2}, 16)}));
  coupon.Fill(ticket, Linear({0, 0}, Lighter(kind.color, 0.2f), size, Darker(kind.color, 0.1f)));
  coupon.Fill(Outline(ticket, 4), Darker(kind.color, 0.35f));
  // The tear line: dashes 9 high start at 14, 30 and so on up to 126, so the last ends at 135,
  // inside the height of 150. It runs between the symbol's box, which ends at 67, and the value's,
  // which starts at 91.
  for (float y = 14; y < size.y - 12; y += 16) coupon.Fill(RoundRect({76, y}, {80, y + 9}, 2), Color{1, 1, 1, 0.8f});
  const Color ink = Darker(kind.color, 0.65f);
  WriteText(coupon, kind.isPercentage ? "%" : "$", {42, size.y / 2}, {50, 70}, {Color::White(), true, 2, ink});
  const std::string value = kind.isPercentage ? ValueText(kind.value) + "%" : "$" + ValueText(kind.value);
  WriteText(coupon, "COUPON", {166, 28}, {130, 22}, {ink});
  WriteText(coupon, value, {166, 76}, {150, 62}, {Color::White(), true, 3, ink});
  WriteText(coupon, "OFF", {166, 122}, {120, 28}, {ink});
  return coupon;
}

}  // namespace

void DrawMoney(const std::filesystem::path& content) {
  const auto save = [&content](const ArtImage& image, const std::string& name) { image.Save(content / (name + ".png")); };
  for (const BillLook& look : kBills) {
    save(Bill(look, ValueText(look.unit), ""), ArtNames::MoneyTexture(look.unit, false));
    save(Bill(kCryptoBill, ValueText(look.unit), "CRYPTO"), ArtNames::MoneyTexture(look.unit, true));
  }
  // Only units below 1 become coins; the rest are expected in kBills. A new unit of 1 or more
  // therefore gets no picture until it has a row there.
  for (const float unit : Calculator::moneyUnits) {
    if (unit >= 1) continue;
    // Coins show their value in cents: a unit of 0.25 is written as 25 with the cent sign.
    const std::string cents = ValueText(unit * 100) + "\u00a2";
    save(Coin(CoinMetal(unit), cents), ArtNames::MoneyTexture(unit, false));
    save(Coin(kCryptoMetal, cents), ArtNames::MoneyTexture(unit, true));
  }
  save(Coin(kGold, "$10"), ArtNames::kGoldCoinTexture);
  ArtImage bar(256, 128);
  bar.Fill(RoundRect({0, 0}, bar.size(), 0), Linear({0, 0}, Lighter(kGold, 0.3f), bar.size(), Darker(kGold, 0.2f)));
  bar.Fill(Outline(RoundRect({8, 8}, bar.size() - 8.0f, 6), 4), Darker(kGold, 0.4f));
  WriteText(bar, "GOLD", bar.size() * 0.5f, {160, 60}, {Darker(kGold, 0.5f), true, 2, Lighter(kGold, 0.5f)});
  save(bar, ArtNames::kGoldBarTexture);
  for (const auto& kind : GameplayTemplates::Coupons()) {
    const std::string name = kind.name;
    // Keeps what follows the last slash, so "a/b" gives "b". Without a slash rfind returns npos,
    // and adding 1 wraps it to 0, which keeps the whole name.
    save(CouponFace(kind), ArtNames::CouponTexture(name.substr(name.rfind('/') + 1)));
  }
}

}  // namespace artgen
