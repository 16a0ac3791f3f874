#pragma once

class UIGameEnd;

// The game scene's in-level screens: the HUD with its level bar, challenge counters, organizer
// button, flying pickups and discount timer; the currency counter; the tutorial overlay; and
// the screens' root (`UIManager`), which takes over `end` when a level is decided.
void BuildHudScreens(UIGameEnd* end);

// The templates these screens make at run time: the flying pickups named by the levels, the
// tutorial pickup and the rewarded buttons' glow. Registered before the content loads.
void RegisterHudTemplates();
