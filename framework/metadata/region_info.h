#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Tessarin::Metadata {

// A region by its ISO 3166 code. The invariant region is "IV".
class RegionInfo {
 public:
  // The region "IV", used where none is known.
  static RegionInfo InvariantRegion() { return RegionInfo("IV"); }
  // Nothing for an empty or unknown code.
  static std::optional<RegionInfo> Find(std::string_view code);
  // The process's region; the invariant one when the process has none that is known.
  static RegionInfo CurrentRegion();

  // The region's two-letter code, under both names.
  const std::string& Name() const { return code_; }
  const std::string& TwoLetterISORegionName() const { return code_; }

  friend bool operator==(const RegionInfo&, const RegionInfo&) = default;

 private:
  explicit RegionInfo(std::string code) : code_(std::move(code)) {}
  std::string code_;
};

}  // namespace Tessarin::Metadata
