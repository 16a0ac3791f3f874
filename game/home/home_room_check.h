#pragma once

#include "game/home/home_room_layout.h"

// Checks what the home room relies on and throws engine::DataError naming the asset and field
// that break it: at least one shelf, each shelf and each item placed once, shelf names that
// make distinct stored keys, and a price for every upgrade that can still unlock an item
// (an upgrade unlocks up to three, so a shelf of n items needs ceil(n / 3) prices, none
// negative).
void CheckHomeRoom(const HomeRoomLayout& room);
