#pragma once

#include <charconv>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/debug.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

// An on-screen log for testers: the errors and exceptions of the main thread and what the game
// sends it, newest last. It keeps the last kMaxEntries entries.
class DebugCheckManager : public engine::Behaviour {
 public:
  static inline engine::Ref<DebugCheckManager> instance;
  static constexpr std::size_t kMaxEntries = 200;

  engine::Ref<engine::Text> DebugText;

  // The engine's log handler: errors and exceptions become entries (message, two blanks, stack
  // trace); other types are left out.
  void HandleException(const std::string& message, const std::string& stackTrace, engine::LogType type);
  void SendDebug(const std::string& text);
  // "{0}", "{1}"... in `format` stand for the arguments in order; "{{" and "}}" for braces. A
  // malformed format or a missing argument throws std::invalid_argument.
  template <class... Args>
  void SendDebug(std::string_view format, const Args&... args) {
    SendDebug(Format(format, {ToText(args)...}));
  }
  // Bound to the log's clear button.
  void ClearButtonClick();

  // The log as shown: every entry after a line break.
  std::string text() const;
  const std::deque<std::string>& entries() const { return entries_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  static std::string Format(std::string_view format, const std::vector<std::string>& args);
  static std::string ToText(std::string_view value) { return std::string(value); }
  static std::string ToText(const char* value) { return value; }
  static std::string ToText(const std::string& value) { return value; }
  static std::string ToText(bool value) { return value ? "True" : "False"; }
  template <class T>
    requires std::is_arithmetic_v<T>
  static std::string ToText(T value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
  }

  void Add(std::string entry);

  std::deque<std::string> entries_;
  engine::Subscription logSubscription_;
};
