/*
 * Keeps the document registered as a pointer overlay while enabled, and brings its layout up to
 * date before a hit test.
 */
#include "engine/ui_document/ui_document.h"

#include "engine/ui/event_system.h"

namespace engine {

bool UiDocument::HitTest(const glm::vec2& screen) {
  panel_.UpdateLayout();
  return panel_.Pick(panel_.ScreenToPanel(screen)) != nullptr;
}

void UiDocument::OnEnable() {
  EventSystem::Current().AddOverlay(this);
  panel_.UpdateLayout();
}

void UiDocument::OnDisable() { EventSystem::Current().RemoveOverlay(this); }

}  // namespace engine
