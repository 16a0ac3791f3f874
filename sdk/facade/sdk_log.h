#pragma once

#include <string>
#include <string_view>

#include <array>
#include <functional>

#include "framework/utility/composite_format.h"
#include "framework/utility/to_text.h"

namespace Vexta::Utils {

// The SDK's own minimal logger, beside the framework's: every level writes one line to the
// engine console at its plain (info) level, without a tag; the Format variants fill "{0}",
// "{1}", ... with the arguments first. Nothing in this app calls it yet.
class Log {
 public:
  // Writes `message` as one line at the console's plain level, whatever the level named.
  static void Info(std::string_view message) { Write(message); }
  static void Warning(std::string_view message) { Write(message); }
  static void Error(std::string_view message) { Write(message); }

  template <class... A>
  static void InfoFormat(std::string_view format, const A&... arguments) {
    Write(Fill(format, arguments...));
  }
  template <class... A>
  static void WarningFormat(std::string_view format, const A&... arguments) {
    Write(Fill(format, arguments...));
  }
  template <class... A>
  static void ErrorFormat(std::string_view format, const A&... arguments) {
    Write(Fill(format, arguments...));
  }

 private:
  template <class... A>
  static std::string Fill(std::string_view format, const A&... arguments) {
    const std::array<std::string, sizeof...(A)> texts{Tessarin::ToText(arguments)...};
    return Tessarin::FormatComposite(format, texts.size(), [&](std::size_t i) { return texts[i]; });
  }
  static void Write(std::string_view line);
};

}  // namespace Vexta::Utils
