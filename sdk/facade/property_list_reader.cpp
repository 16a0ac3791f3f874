/*
 * Turns the XML of a property list into a flat map of texts with pugixml. The document is parsed,
 * the outer wrapper stepped through to the root dictionary, and each key paired with the element
 * that follows it, whose name decides how its content becomes text. Trouble is handled at two
 * levels: an unreadable document or a wrong root gives no dictionary at all, while a single bad
 * entry is logged and skipped so that the others still load.
 */
#include "sdk/facade/property_list_reader.h"

#include <charconv>
#include <cstdint>
#include <cstring>

#include <pugixml.hpp>

#include "framework/logging/log.h"

namespace Vexta {

namespace {

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// std::from_chars accepts no leading plus sign and stops at the first character it cannot use, so
// the sign is removed first and the end position checked afterwards. "+007" gives "7"; "12px",
// blank text and a number beyond 64 bits give none.
std::optional<std::string> IntegerText(std::string_view text) {
  text = Trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return std::to_string(value);
}

std::optional<std::string> RealText(std::string_view text) {
  text = Trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  // Without a precision, std::to_chars writes the shortest text that reads back as the same
  // double, so "2.50" becomes "2.5". It adds no terminating zero, hence the explicit end when the
  // string is built.
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, written.ptr);
}

// The value element as text; none for a value that is not plain.
std::optional<std::string> ValueText(const pugi::xml_node& value) {
  const std::string_view kind = value.name();
  if (kind == "string") return std::string(value.child_value());
  if (kind == "true") return std::string("TRUE");
  if (kind == "false") return std::string("FALSE");
  if (kind == "integer") return IntegerText(value.child_value());
  if (kind == "real") return RealText(value.child_value());
  if (kind == "date" || kind == "data") return std::string(Trimmed(value.child_value()));
  return std::nullopt;
}

}  // namespace

std::optional<PropertyListReader::Dictionary> PropertyListReader::ReadRootDictionary(std::string_view xml) {
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
  if (!parsed) {
    Tessarin::Log::WarningFormat("Property list :: not readable XML :: {0} at offset {1}", parsed.description(),
                                 parsed.offset);
    return std::nullopt;
  }
  pugi::xml_node root = document.document_element();
  // The wrapper is optional: a document whose top element is already the dictionary is accepted
  // too.
  if (std::strcmp(root.name(), "plist") == 0) root = root.first_child();
  while (root && root.type() != pugi::node_element) root = root.next_sibling();
  if (!root || std::strcmp(root.name(), "dict") != 0) {
    Tessarin::Log::Warning("Property list :: the root is not a dictionary");
    return std::nullopt;
  }
  Dictionary dictionary;
  for (pugi::xml_node key = root.child("key"); key; key = key.next_sibling("key")) {
    pugi::xml_node value = key.next_sibling();
    while (value && value.type() != pugi::node_element) value = value.next_sibling();
    if (!value || std::strcmp(value.name(), "key") == 0) {
      Tessarin::Log::WarningFormat("Property list :: '{0}' has no value", key.child_value());
      // The search goes on from this key, so a second key right behind it is still read with its
      // own value.
      continue;
    }
    if (std::optional<std::string> text = ValueText(value)) {
      // A repeated key replaces the earlier text only if its new value converts; otherwise the
      // earlier one stays.
      dictionary.insert_or_assign(key.child_value(), std::move(*text));
    } else {
      Tessarin::Log::WarningFormat("Property list :: '{0}' holds no plain value ({1}) and is left out",
                                   key.child_value(), value.name());
    }
  }
  return dictionary;
}

}  // namespace Vexta
