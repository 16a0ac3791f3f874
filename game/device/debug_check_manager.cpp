/*
 * Collects log entries and redraws the on-screen text after each change. Entries arrive by two
 * routes, the engine's log event and the SendDebug calls, and both end in Add, which enforces the
 * size limit. The formatted SendDebug turns its arguments into strings first and has Format place
 * them.
 */
#include "game/device/debug_check_manager.h"

#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/lifetime.h"
#include "game/tools/instance_claim.h"

void DebugCheckManager::Awake() {
  if (!FeskTools::ClaimInstance(instance, this, this)) return;
  // The handler captures this, so the subscription must not outlive the object; OnDestroy ends it.
  logSubscription_ = engine::Debug::logMessageReceived().Subscribe(
      [this](const std::string& message, const std::string& stackTrace, engine::LogType type) {
        // Messages of other threads do not reach the on-screen log.
        if (engine::Engine::IsMainThread()) HandleException(message, stackTrace, type);
      });
  engine::DontDestroyOnLoad(gameObject());
}

void DebugCheckManager::OnDestroy() { logSubscription_.Reset(); }

void DebugCheckManager::HandleException(const std::string& message, const std::string& stackTrace,
                                        engine::LogType type) {
  if (type != engine::LogType::Error && type != engine::LogType::Exception) return;
  Add(message + "  " + stackTrace);
}

void DebugCheckManager::SendDebug(const std::string& text) { Add(text); }

void DebugCheckManager::ClearButtonClick() {
  entries_.clear();
  if (DebugText) DebugText->SetText({});
}

std::string DebugCheckManager::text() const {
  std::string shown;
  for (const std::string& entry : entries_) shown += "\n" + entry;
  return shown;
}

void DebugCheckManager::Add(std::string entry) {
  entries_.push_back(std::move(entry));
  while (entries_.size() > kMaxEntries) entries_.pop_front();
  if (DebugText) DebugText->SetText(text());
}

// Scans once from left to right: "{1} of {0}" with "a" and "b" gives "b of a", and "{{0}}" gives
// "{0}" without using an argument.
std::string DebugCheckManager::Format(std::string_view format, const std::vector<std::string>& args) {
  std::string out;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        out += '}';
        ++i;
        continue;
      }
      throw std::invalid_argument("a lone '}' in the format \"" + std::string(format) + "\"");
    }
    if (c != '{') {
      out += c;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    const std::size_t close = format.find('}', i);
    // A missing closing brace gives an empty index, so it is refused by the same test as "{}".
    const std::string_view index = close == std::string_view::npos ? std::string_view{} : format.substr(i + 1, close - i - 1);
    std::size_t n = 0;
    const auto [end, error] = std::from_chars(index.data(), index.data() + index.size(), n);
    // The number must fill the whole placeholder, so "{0:x}" and "{ 0}" are refused.
    if (index.empty() || error != std::errc() || end != index.data() + index.size()) {
      throw std::invalid_argument("a malformed placeholder in the format \"" + std::string(format) + "\"");
    }
    if (n >= args.size()) {
      throw std::invalid_argument("the format \"" + std::string(format) + "\" asks for argument " + std::to_string(n) +
                                  " of " + std::to_string(args.size()));
    }
    out += args[n];
    // Continues after the closing brace; the inserted text is not scanned, so braces inside an
    // argument stay as they are.
    i = close;
  }
  return out;
}
