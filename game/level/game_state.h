#pragma once

// Where the level stands: `start` is closed for play (dragging, basket triggers and the buy
// buttons ignore input), `idle` is play, `end` means the level has been decided.
enum class GameState { start = 0, idle = 1, end = 2 };

// Chosen per scene: `moneyToCrypto` sells the crypto list instead of the item catalogue,
// `cryptoToItem` pays with the crypto money pool and start money.
enum class GameType { moneyToItem = 0, moneyToCrypto = 1, cryptoToItem = 2 };

// Levels won so far, gift-box levels included (stored level counter plus gift-box level
// counter); many first-time features are keyed to it.
int WonLevelCount();
