#pragma once

#include <string>

#include "framework/logging/severity.h"

namespace Tessarin::FilteredLogger {

// The filter of one category (a dotted prefix of the calling method's full name) in an output.
struct CategoryConfig {
  std::string category;
  Severity logTypeFilter = kEverySeverity;
  unsigned minimumPriority = 0;
  bool readOnlyCategory = false;

  // The severity mask of the flags that are on, and the filter set to it.
  static Severity CreateMask(bool info, bool warning, bool error);
  void SetMask(bool info, bool warning, bool error) { logTypeFilter = CreateMask(info, warning, error); }

  // The number of dot-separated parts; an empty category has none.
  int Depth() const;
  // Whether this category is one of the dotted prefixes of `name` ("A.B" of "A.B.C").
  bool Covers(std::string_view name) const;

  template <class L>
  static void JsonFields(L& f) {
    f.Field("category", &CategoryConfig::category);
    f.Field("logTypeFilter", &CategoryConfig::logTypeFilter);
    f.Field("minimumPriority", &CategoryConfig::minimumPriority);
    f.Field("readOnlyCategory", &CategoryConfig::readOnlyCategory);
  }
};

}  // namespace Tessarin::FilteredLogger
