#include <cstdio>

#include "engine/core/core.h"

int main() {
  engine::Engine engine;
  std::printf("headless runner: the engine starts; no game is registered yet\n");
  return 0;
}
