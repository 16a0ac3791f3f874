/*
 * Turns a property tree into compact JSON text by appending to one string passed down the
 * recursion. GetJsonFromPropertyTree starts WriteTree, which hands trees with a sequential layout
 * to WriteArray and writes the others as objects; both come back to WriteTree for sub-trees and
 * use WriteValue for leaves. Quoted text and object keys go through AppendEscaped, which decodes
 * UTF-8 and picks the escapes. No state is kept between calls, and the recursion goes as deep as
 * the tree.
 */
#include "framework/json/json_writer.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "framework/json/json_parser.h"
#include "framework/json/json_property.h"
#include "framework/logging/log.h"
#include "framework/utility/utf8.h"

namespace Tessarin::Serialization::Json {

namespace {

// Every range here ends at or below 0xFFFF, which is what lets AppendUnicodeEscape manage with
// four digits; a range beyond that would need surrogate pairs.
bool EscapedAsUnicode(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xAD || (c >= 0x600 && c <= 0x604) || c == 0x70F ||
         c == 0x17B4 || c == 0x17B5 || (c >= 0x200C && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) ||
         (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF || (c >= 0xFFF0 && c <= 0xFFFF);
}

void AppendUnicodeEscape(std::string& out, char32_t c) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
}

// One leading sign is dropped after lowering the case, so "-Infinity", "+inf" and "NaN" match and
// an empty text does not.
bool IsNonFiniteSpelling(std::string_view text) {
  std::string lower;
  for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (!lower.empty() && (lower[0] == '-' || lower[0] == '+')) lower.erase(0, 1);
  return lower == "nan" || lower == "inf" || lower == "infinity";
}

void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  AppendEscaped(out, text);
  out += '"';
}

// The kind a value claims is checked against its text before the text goes out unquoted: a Number
// holding "12" gives 12, one holding "12px" is quoted. A bad leaf therefore cannot break the
// document around it.
void WriteValue(std::string& out, const PropertyTree::Value& property) {
  const std::string& text = property.Value();
  switch (property.ObjectType()) {
    case JsonObjectType::Number:
      if (IsJsonNumber(text)) {
        out += text;
      } else if (IsNonFiniteSpelling(text)) {
        Log::WarningFormat("The number {0} is not finite and was written to JSON as null.", text);
        out += "null";
      } else {
        Log::WarningFormat("The number value '{0}' is not a JSON number and was written as text.", text);
        AppendQuoted(out, text);
      }
      return;
    case JsonObjectType::Boolean:
      if (text == "true" || text == "false") {
        out += text;
      } else {
        Log::WarningFormat("The boolean value '{0}' is not a JSON boolean and was written as text.", text);
        AppendQuoted(out, text);
      }
      return;
    case JsonObjectType::Null:
      if (text != "null") Log::WarningFormat("The null value '{0}' was written to JSON as null.", text);
      out += "null";
      return;
    default:
      AppendQuoted(out, text);
  }
}

void WriteTree(std::string& out, const PropertyTree& tree);

// An array's elements in index order: values and sub-trees each keep their own order, and an
// element whose key is no index comes last.
void WriteArray(std::string& out, const PropertyTree& tree) {
  out += '[';
  bool first = true;
  auto separate = [&] {
    if (!first) out += ',';
    first = false;
  };
  const auto values = tree.properties();
  const auto trees = tree.propertyTrees();
  // With ordered indexes a merge of the two sequences is enough: values at 0 and 2 and a sub-tree
  // at 1 come out as 0, 1, 2, with no list to build or sort.
  if (tree.HasOrderedIndexes()) {
    auto value = values.begin();
    auto child = trees.begin();
    while (value != values.end() || child != trees.end()) {
      separate();
      if (child == trees.end() || (value != values.end() && value.index() < child.index())) {
        WriteValue(out, *(*value++).value);
      } else {
        WriteTree(out, *(*child++).value);
      }
    }
    out += ']';
    return;
  }
  struct Element {
    std::size_t index;
    const PropertyTree::Value* value;
    const PropertyTree* tree;
  };
  std::vector<Element> elements;
  elements.reserve(values.size() + trees.size());
  // A key must be digits to its end, so "1x" and "abc" both get the largest index and sort last.
  // Comparing numbers rather than text puts "9" before "10".
  auto indexOf = [](std::string_view key) {
    std::size_t index = static_cast<std::size_t>(-1);
    auto result = std::from_chars(key.data(), key.data() + key.size(), index);
    return result.ec == std::errc() && result.ptr == key.data() + key.size() ? index : static_cast<std::size_t>(-1);
  };
  for (const auto& [key, value] : values) elements.push_back({indexOf(key), value, nullptr});
  for (const auto& [key, child] : trees) elements.push_back({indexOf(key), nullptr, child});
  std::stable_sort(elements.begin(), elements.end(), [](const Element& a, const Element& b) { return a.index < b.index; });
  for (const Element& element : elements) {
    separate();
    if (element.value) {
      WriteValue(out, *element.value);
    } else {
      WriteTree(out, *element.tree);
    }
  }
  out += ']';
}

void WriteTree(std::string& out, const PropertyTree& tree) {
  if (tree.HasSequentialLayout()) {
    WriteArray(out, tree);
    return;
  }
  out += '{';
  bool first = true;
  for (const auto& [key, value] : tree.properties()) {
    if (!first) out += ',';
    first = false;
    AppendQuoted(out, key);
    out += ':';
    WriteValue(out, *value);
  }
  for (const auto& [key, child] : tree.propertyTrees()) {
    if (!first) out += ',';
    first = false;
    AppendQuoted(out, key);
    out += ':';
    WriteTree(out, *child);
  }
  out += '}';
}

}  // namespace

void AppendEscaped(std::string& out, std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    // Copies a run of plain printable ASCII in one step. This test and the one inside the loop
    // have to agree on which bytes need the decoder below.
    if (byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\') {
      std::size_t run = i + 1;
      while (run < text.size()) {
        const unsigned char b = static_cast<unsigned char>(text[run]);
        if (b < 0x20 || b >= 0x7F || b == '"' || b == '\\') break;
        ++run;
      }
      out.append(text.substr(i, run - i));
      i = run;
      continue;
    }
    const std::size_t start = i;
    char32_t c = Utf8::Decode(text, i);
    if (c == Utf8::kInvalid) c = Utf8::kReplacementCharacter;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\f': out += "\\f"; break;
      case '\r': out += "\\r"; break;
      default:
        if (EscapedAsUnicode(c)) {
          AppendUnicodeEscape(out, c);
        } else {
          out.append(text.substr(start, i - start));
        }
    }
  }
}

std::string Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendEscaped(out, text);
  return out;
}

std::string Enquote(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted.append(1, '"').append(text).append(1, '"');
  return quoted;
}

std::string GetJsonFromPropertyTree(const PropertyTree& tree) {
  std::string out;
  WriteTree(out, tree);
  return out;
}

}  // namespace Tessarin::Serialization::Json
