#pragma once

#include <vector>

#include "game/gameplay/inventory_item.h"

// The pickups scratch cards grant, coupons among them, in list order.
class Inventory {
 public:
  std::vector<const InventoryItem*> InventoryItems;
};
