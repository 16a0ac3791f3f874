#pragma once

#include "game/screens/ui_factory.h"

class UIGameEnd;
class UIAchievementEnd;
class UICurrency;
class TutorialUI;

// The game scene's in-level screens: the HUD with its level bar, challenge counters, organizer
// button, flying pickups and discount timer; the currency counter; the tutorial overlay; and
// the screens' root (`UIManager`), which takes over `end` when a level is decided, or opens
// `challengeEnd` when a challenge is. The root lists `adIcons` (the other screens' offers)
// with the HUD's own.
void BuildHudScreens(UIGameEnd* end, UIAchievementEnd* challengeEnd, UiFactory::AdIconList adIcons);

// The templates these screens make at run time: the flying pickups named by the levels, the
// tutorial pickup and the rewarded buttons' glow. Registered before the content loads.
void RegisterHudTemplates();

// The currency counter on its own canvas above the level-end panels, with the collector its
// pieces fly through. The home scene shows the same counter.
UICurrency* BuildCurrencyCounter();

// The tutorial hand's overlay on its own canvas above everything.
TutorialUI* BuildTutorialOverlay();
