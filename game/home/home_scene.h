#pragma once

class Enviroment;

// What the home scene adds to the board every scene has: the room with its shelves and the
// home camera, and the screen layer.
void BuildHomeParts(Enviroment& enviroment);
