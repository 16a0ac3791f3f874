#include "game/baskets/confetti_blast.h"

void ConfettiBlast::Blast() {
  if (!confetti) return;
  for (const auto& anchor : confettis) {
    if (anchor) engine::Instantiate(confetti, nullptr, anchor->position(), anchor->rotation());
  }
}
