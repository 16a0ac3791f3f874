/*
 * Forwards both draws to engine::Random through virtual methods that a subclass can replace;
 * Engine() makes a new instance per call.
 */
#include "game/screens/ranking_random.h"

#include "engine/core/random.h"

int RankingRandom::Range(int minInclusive, int maxExclusive) { return engine::Random::Range(minInclusive, maxExclusive); }
float RankingRandom::Range(float min, float max) { return engine::Random::Range(min, max); }

std::shared_ptr<RankingRandom> RankingRandom::Engine() { return std::make_shared<RankingRandom>(); }
