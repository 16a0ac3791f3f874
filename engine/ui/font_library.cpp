/*
 * Maps font names to shared fonts in one table, built with its default entries on first use and
 * locked for each lookup or registration. Callers share ownership, so a font that is replaced
 * lives on for those who still hold it. Adding a font only stores its paths.
 */
#include "engine/ui/font_library.h"

#include <map>
#include <mutex>
#include <set>

#include "engine/core/debug.h"

namespace engine {

namespace {

struct Table {
  std::mutex mutex;
  // std::less<> lets a string_view be looked up without building a string.
  std::map<std::string, std::shared_ptr<const Font>, std::less<>> fonts;
  std::set<std::string, std::less<>> warnedNames;

  // Uses Add rather than Register, which would ask for the table while it is still being
  // constructed.
  Table() {
    const std::string dir = FontLibrary::kFontDirectory;
    Add(FontLibrary::kDefaultFontName, {dir + "DejaVuSans.ttf", dir + "DejaVuSans-Bold.ttf"});
    Add("DejaVu Sans Mono", {dir + "DejaVuSansMono.ttf", dir + "DejaVuSansMono-Bold.ttf"});
    Add("DejaVu Serif", {dir + "DejaVuSerif.ttf", dir + "DejaVuSerif-Bold.ttf"});
  }

  void Add(std::string name, FontFiles files, int fontSize = 16, bool dynamic = true) {
    // Built before the map is touched, so a size below 1 throws and leaves the table unchanged.
    auto font = std::make_shared<const Font>(name, std::move(files), fontSize, dynamic);
    fonts[std::move(name)] = std::move(font);
  }
};

Table& TheTable() {
  static Table table;
  return table;
}

}  // namespace

std::shared_ptr<const Font> FontLibrary::Get(std::string_view name) {
  Table& table = TheTable();
  std::shared_ptr<const Font> fallback;
  bool firstMiss = false;
  {
    std::lock_guard lock(table.mutex);
    if (auto it = table.fonts.find(name); it != table.fonts.end()) return it->second;
    firstMiss = table.warnedNames.insert(std::string(name)).second;
    // The constructor adds the default and nothing removes names, so this lookup finds an entry.
    fallback = table.fonts.find(kDefaultFontName)->second;
  }
  // Logged outside the lock: a log handler may ask for a font too.
  if (firstMiss) Debug::LogWarning("Unknown font '" + std::string(name) + "'; using " + kDefaultFontName);
  return fallback;
}

void FontLibrary::Register(std::string name, FontFiles files, int fontSize, bool dynamic) {
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  table.Add(std::move(name), std::move(files), fontSize, dynamic);
}

}  // namespace engine
