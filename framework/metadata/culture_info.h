#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Tessarin::Metadata {

// A culture: a language, optionally of a region ("de-DE", "de"). The invariant culture has no
// language; its two-letter language name is "iv".
class CultureInfo {
 public:
  // The culture of no language (Name() empty, language "iv").
  static CultureInfo InvariantCulture() { return CultureInfo(); }
  // The culture of a name "ll" or "ll-RR" (also "ll_RR", any case); nothing when the language,
  // or a region that is given, is not a known ISO code.
  static std::optional<CultureInfo> Find(std::string_view name);
  // The process's culture; the invariant one when the process has none that is known.
  static CultureInfo CurrentCulture();

  // "de-DE", "de"; empty for the invariant culture.
  std::string Name() const;
  std::string TwoLetterISOLanguageName() const { return language_.empty() ? "iv" : language_; }
  bool IsInvariant() const { return language_.empty(); }

  friend bool operator==(const CultureInfo&, const CultureInfo&) = default;

 private:
  CultureInfo() = default;
  CultureInfo(std::string language, std::string region) : language_(std::move(language)), region_(std::move(region)) {}

  std::string language_;
  std::string region_;
};

}  // namespace Tessarin::Metadata
