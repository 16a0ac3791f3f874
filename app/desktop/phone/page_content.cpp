/*
 * Reads one file path out of a page's JSON and answers "" for whatever does not fit.
 */
#include "app/desktop/phone/page_content.h"

#include <nlohmann/json.hpp>

namespace desktop::phone {

std::string PageContentFile(const std::string& displayContent) {
  // With exceptions off, malformed text gives a discarded value, which is no object and so ends in
  // "" below.
  const nlohmann::json content = nlohmann::json::parse(displayContent, nullptr, false);
  if (!content.is_object() || !content.contains("$asset_path_0$") || !content["$asset_path_0$"].is_string()) return "";
  std::string file = content["$asset_path_0$"].get<std::string>();
  if (file.starts_with("file://")) file.erase(0, 7);
  return file;
}

}  // namespace desktop::phone
