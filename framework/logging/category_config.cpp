/*
 * Builds severity masks and matches dotted category names by whole parts, with an empty category
 * having depth zero and covering nothing.
 */
#include "framework/logging/category_config.h"

#include <algorithm>

namespace Tessarin::FilteredLogger {

Severity CategoryConfig::CreateMask(bool info, bool warning, bool error) {
  Severity mask = Severity::None;
  if (info) mask = mask | Severity::Info;
  if (warning) mask = mask | Severity::Warning;
  if (error) mask = mask | Severity::Error;
  return mask;
}

int CategoryConfig::Depth() const {
  if (category.empty()) return 0;
  return 1 + static_cast<int>(std::count(category.begin(), category.end(), '.'));
}

bool CategoryConfig::Covers(std::string_view name) const {
  if (category.empty() || !name.starts_with(category)) return false;
  // The dot check keeps "A.B" from covering "A.BC"; the index is in range because the name is
  // longer here.
  return name.size() == category.size() || name[category.size()] == '.';
}

}  // namespace Tessarin::FilteredLogger
