#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// HTTP header fields in the order they were added. Names compare without regard to case.
class HttpHeaders {
 public:
  using Entry = std::pair<std::string, std::string>;

  HttpHeaders() = default;
  // The fields given, in their order.
  HttpHeaders(std::initializer_list<Entry> entries) : entries_(entries) {}

  // Appends a field; a name already present is kept and sent again (nothing is checked here:
  // IsSendable is asked when the request starts).
  void Add(std::string name, std::string value);
  // The first field of that name.
  std::optional<std::string> Get(std::string_view name) const;
  // Whether a field of that name is present.
  bool Has(std::string_view name) const;
  void Clear() { entries_.clear(); }

  // The fields in the order they were added, as a list and as a range.
  const std::vector<Entry>& entries() const { return entries_; }
  std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries_.end(); }
  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }

  // A field can be sent when its name is a non-empty token and neither part could end the
  // header line early (no CR, LF or NUL).
  static bool IsSendable(std::string_view name, std::string_view value);

 private:
  std::vector<Entry> entries_;
};

}  // namespace platform
