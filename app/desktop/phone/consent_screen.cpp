/*
 * Shows whichever consent layer the platform reports at each Paint and turns taps into calls on
 * the platform. Buttons act on the platform at once, while the second layer's switches change only
 * a local copy, which reaches the platform through Save. That copy is filled once per opening, and
 * secondLayerOpen_ marks that this has been done.
 */
#include "app/desktop/phone/consent_screen.h"

#include "app/desktop/phone/phone_style.h"

namespace desktop::phone {

using engine::Rect;
using platform::android::ConsentLayer;

namespace {

// A filled button, or an outlined one.
void Button(ScreenCanvas& canvas, const Rect& area, const std::string& label, bool filled) {
  // This only paints; the caller adds the same rectangle to the targets, or the button would not
  // react.
  canvas.Fill(area, filled ? colors::kAccent : colors::kSheet);
  if (!filled) canvas.Frame(area, colors::kAccent, Dp(1.5f));
  canvas.Text(area, label, Dp(15), filled ? colors::kOnAccent : colors::kAccent, true);
}

}  // namespace

bool ConsentScreen::up() const { return platform_.screen().layer != ConsentLayer::None; }

std::string ConsentScreen::TemplateName(const std::string& templateId) {
  static const std::map<std::string, std::string> names = {
      {"42vRvlulK96R-F", "Firebase analytics and crash reports"},
      {"ocv9HNX_g", "Facebook"},
      {"Jo3xNX__p", "Install attribution"},
      {"1sjowD144", "Ads and ad measurement"},
      {"qj6Myljg6ayW_u", "Audience Network ads"},
  };
  const auto found = names.find(templateId);
  return found == names.end() ? templateId : found->second;
}

void ConsentScreen::Paint(ScreenCanvas& canvas) {
  // Clearing comes before the layer check, so that no button stays tappable once the layer is
  // gone.
  targets_.Clear();
  const ConsentLayer layer = platform_.screen().layer;
  // Seeing another layer, or none, ends the opening, so the next one reads the decisions again.
  if (layer != ConsentLayer::Second) secondLayerOpen_ = false;
  if (layer == ConsentLayer::First) PaintFirstLayer(canvas);
  if (layer == ConsentLayer::Second) PaintSecondLayer(canvas);
}

void ConsentScreen::PaintFirstLayer(ScreenCanvas& canvas) {
  const Rect screen = WholeScreen();
  canvas.Fill(screen, colors::kShade);
  const float margin = Dp(20), sheetHeight = Dp(300);
  const Rect sheet{0, screen.height - sheetHeight, screen.width, sheetHeight};
  canvas.Fill(sheet, colors::kSheet);
  const float width = screen.width - 2 * margin;
  float y = sheet.y + Dp(18);
  canvas.Text({margin, y, width, Dp(28)}, "We value your privacy", Dp(20), colors::kInk, true, ScreenCanvas::Align::Left);
  y += Dp(40);
  for (const char* line : {"We and our partners use data from this device", "for analytics, install attribution and ads.",
                           "You can change your choice at any time."}) {
    canvas.Text({margin, y, width, Dp(20)}, line, Dp(14), colors::kMutedInk, false, ScreenCanvas::Align::Left);
    y += Dp(22);
  }
  y += Dp(16);
  // The offsets above put the buttons 18 + 40 + 3 * 22 + 16 = 140 dp below the sheet's top, and
  // the settings line ends at 232 of its 300 dp. Another line of text would push both down by 22
  // dp.
  const float buttonHeight = Dp(46), gap = Dp(12), half = (width - gap) / 2;
  const Rect accept{margin, y, half, buttonHeight};
  const Rect deny{margin + half + gap, y, half, buttonHeight};
  Button(canvas, accept, AcceptAllLabel, true);
  Button(canvas, deny, DenyLabel, false);
  const Rect settings{margin, y + buttonHeight + Dp(10), width, Dp(36)};
  canvas.Text(settings, SettingsLabel, Dp(15), colors::kAccent, true);
  targets_.Add(accept, AcceptAllLabel, [this] { platform_.AcceptAll(); });
  targets_.Add(deny, DenyLabel, [this] { platform_.DenyAll(); });
  targets_.Add(settings, SettingsLabel, [this] { platform_.OpenSecondLayer(); });
}

void ConsentScreen::PaintSecondLayer(ScreenCanvas& canvas) {
  // Refilling on every Paint would undo each toggle before it could be saved.
  if (!secondLayerOpen_) {
    secondLayerOpen_ = true;
    switches_.clear();
    const std::map<std::string, bool> decided = platform_.decisions();
    for (const std::string& id : platform_.script().templateIds) {
      const auto found = decided.find(id);
      // A template with no stored decision starts switched off.
      switches_[id] = found != decided.end() && found->second;
    }
  }
  const Rect screen = WholeScreen();
  canvas.Fill(screen, colors::kSheet);
  const float margin = Dp(20), width = screen.width - 2 * margin;
  float y = Dp(28);
  canvas.Text({margin, y, width, Dp(30)}, "Privacy settings", Dp(22), colors::kInk, true, ScreenCanvas::Align::Left);
  y += Dp(44);
  canvas.Text({margin, y, width, Dp(20)}, "Choose what this app may use.", Dp(14), colors::kMutedInk, false,
              ScreenCanvas::Align::Left);
  y += Dp(34);
  // Rows follow the script's order, not the map's sorted one, and use the same ids the switches
  // were filled from.
  for (const std::string& id : platform_.script().templateIds) {
    const Rect row{margin, y, width, Dp(52)};
    canvas.Fill({margin, y, width, Dp(1)}, colors::kLine);
    canvas.Text({margin, y, width - Dp(70), row.height}, TemplateName(id), Dp(15), colors::kInk, false,
                ScreenCanvas::Align::Left);
    const bool on = switches_[id];
    const Rect track{margin + width - Dp(52), y + Dp(14), Dp(48), Dp(24)};
    canvas.Fill(track, on ? colors::kAccent : colors::kLine);
    // The 20 dp knob keeps a 2 dp gap to the track's end: it starts 22 dp before the right edge
    // when on, and 2 dp after the left edge when off.
    canvas.Fill({on ? track.xMax() - Dp(22) : track.x + Dp(2), track.y + Dp(2), Dp(20), Dp(20)}, colors::kSheet);
    // The whole row is the target, not just the track. The id is copied into the action, which
    // runs after this loop has ended; the new state shows at the next Paint.
    targets_.Add(row, TemplateName(id), [this, id] { switches_[id] = !switches_[id]; });
    y += row.height;
  }
  const float buttonHeight = Dp(46);
  // These two are placed from the screen's bottom, whatever the number of rows: Save starts 24 +
  // 46 = 70 dp above it and the other button 128 dp above it.
  const Rect save{margin, screen.height - Dp(24) - buttonHeight, width, buttonHeight};
  Button(canvas, save, SaveLabel, true);
  const Rect acceptAll{margin, save.y - Dp(12) - buttonHeight, width, buttonHeight};
  Button(canvas, acceptAll, AcceptAllLabel, false);
  // The switches are read when the tap comes, so toggles made since this Paint are included.
  targets_.Add(save, SaveLabel, [this] { platform_.Save(switches_); });
  targets_.Add(acceptAll, AcceptAllLabel, [this] { platform_.AcceptAll(); });
}

}  // namespace desktop::phone
