#include "engine/data/data_file.h"

#include <optional>
#include <vector>

#include "engine/data/data_error.h"
#include "engine/resources/content_files.h"

namespace engine {

namespace {

// Follows the parser through the text, so that a value it refuses (a syntax error, or a number
// such as 1e999 that no double holds) is reported at its field path, as the readers report theirs.
class FieldPathTracker {
 public:
  bool OnEvent(nlohmann::json::parse_event_t event) {
    using Event = nlohmann::json::parse_event_t;
    switch (event) {
      case Event::object_start: levels_.emplace_back(false); break;
      case Event::array_start: levels_.emplace_back(true); break;
      case Event::key: break;  // the key's text arrives through OnKey
      case Event::object_end:
      case Event::array_end:
        levels_.pop_back();
        ElementDone();
        break;
      case Event::value: ElementDone(); break;
    }
    return true;
  }
  void OnKey(std::string key) { levels_.back().key = std::move(key); }

  // The path of the element being read: "rewards[2].amount".
  std::string Path() const {
    std::string path;
    for (const Level& level : levels_) {
      if (level.isArray) {
        path += "[" + std::to_string(level.done) + "]";
      } else if (level.key) {
        path += (path.empty() ? "" : ".") + *level.key;
      } else {
        break;
      }
    }
    return path;
  }

 private:
  struct Level {
    explicit Level(bool array) : isArray(array) {}
    bool isArray;
    std::size_t done = 0;            // array elements read completely
    std::optional<std::string> key;  // the object entry being read, none between entries
  };

  void ElementDone() {
    if (levels_.empty()) return;
    if (levels_.back().isArray) {
      ++levels_.back().done;
    } else {
      levels_.back().key.reset();
    }
  }

  std::vector<Level> levels_;
};

}  // namespace

nlohmann::json ParseDataFile(const std::filesystem::path& file, const std::string& displayName) {
  const auto text = ReadWholeFile(file);
  if (!text) throw DataError(displayName, "", "cannot read the file");
  return ParseDataText(*text, displayName);
}

nlohmann::json ParseDataText(std::string_view text, const std::string& displayName) {
  FieldPathTracker tracker;
  try {
    return nlohmann::json::parse(text, [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
      if (event == nlohmann::json::parse_event_t::key) tracker.OnKey(parsed.get<std::string>());
      return tracker.OnEvent(event);
    });
  } catch (const nlohmann::json::exception& error) {
    // Syntax errors, and numbers out of a double's range, which the library reports apart.
    throw DataError(displayName, tracker.Path(), std::string("not valid JSON: ") + error.what());
  }
}

}  // namespace engine
