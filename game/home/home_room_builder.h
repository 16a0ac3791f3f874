#pragma once

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "game/home/home_room_layout.h"

// Builds the home room beside the game board: one shelf unit per shelf of the layout, left to
// right, each with its item spots, its box (tagged "RoomBox", with a lid that swings on its
// animation) and a camera anchor in front of it; an anchor over the whole room; and the home
// camera on `camera`, whose current pose becomes the board view.
void BuildHomeRoom(const HomeRoomLayout& layout, engine::Camera& camera, engine::GameObject* gameBoard);
