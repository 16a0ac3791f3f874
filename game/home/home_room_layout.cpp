/*
 * Names the data fields that fill the room layout; CheckHomeRoom's error messages use the same
 * names.
 */
#include "game/home/home_room_layout.h"

void RoomShelfLayout::DeclareFields(engine::DataFields<RoomShelfLayout>& fields) {
  fields.Add("shelf", &RoomShelfLayout::shelf).Add("shelfItems", &RoomShelfLayout::shelfItems);
}

void HomeRoomLayout::DeclareFields(engine::DataFields<HomeRoomLayout>& fields) {
  fields.Add("roomShelves", &HomeRoomLayout::roomShelves);
}
