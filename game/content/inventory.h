#pragma once

#include <vector>

#include "game/content/inventory_item.h"

// The pickups scratch cards grant, coupons among them, in list order.
class Inventory {
 public:
  std::vector<const InventoryItem*> InventoryItems;
};
