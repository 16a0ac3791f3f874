/*
 * Stands in for the analytics service by filtering events into a list. SendProgressionEvent first
 * requires Initialize, then runs Problem, and only an event that passes both is kept; the others
 * leave just a warning.
 */
#include "platform/vendors/game_analytics/simulated_game_analytics.h"

#include <algorithm>

#include "engine/core/debug.h"

namespace platform::vendors {

namespace {

constexpr std::size_t kMaxProgressionLength = 64;

bool AllowedCharacter(char c) {
  // The view leaves out the literal's terminating zero, so a zero byte is rejected, as are the
  // bytes of non-ASCII letters.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view(" _-.()!?").find(c) != std::string_view::npos;
}

// Empty when the event is well formed, else why it is not.
std::string Problem(const ProgressionEvent& event) {
  if (event.status == ProgressionStatus::Undefined) return "it has no status";
  if (event.progression01.empty()) return "progression01 is empty";
  // Levels "world", "" and "3" stop here, before lengths and characters are looked at.
  if (!event.progression03.empty() && event.progression02.empty()) return "progression03 is set without progression02";
  const std::pair<const char*, const std::string*> levels[] = {
      {"progression01", &event.progression01},
      {"progression02", &event.progression02},
      {"progression03", &event.progression03}};
  for (const auto& [name, value] : levels) {
    // Counts bytes: 64 pass, 65 fail. Empty second and third levels pass both checks in this loop.
    if (value->size() > kMaxProgressionLength) return std::string(name) + " is longer than 64 characters";
    if (!std::all_of(value->begin(), value->end(), AllowedCharacter)) {
      return std::string(name) + " \"" + *value + "\" has a character that is not allowed";
    }
  }
  return {};
}

}  // namespace

void SimulatedGameAnalytics::Initialize() {
  // Repeated calls are counted too, though they change nothing else.
  ++initializeCount_;
  if (initialized_) {
    engine::Debug::LogWarning("GameAnalytics: already initialized");
    return;
  }
  initialized_ = true;
}

void SimulatedGameAnalytics::SendProgressionEvent(const ProgressionEvent& event) {
  if (!initialized_) {
    engine::Debug::LogWarning("GameAnalytics: progression event \"" + event.progression01 +
                              "\" dropped: the SDK is not initialized");
    return;
  }
  if (const std::string problem = Problem(event); !problem.empty()) {
    engine::Debug::LogWarning("GameAnalytics: progression event dropped: " + problem);
    return;
  }
  events_.push_back(event);
}

}  // namespace platform::vendors
