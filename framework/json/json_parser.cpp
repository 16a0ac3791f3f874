/*
 * Turns JSON text into a PropertyTree in one forward pass and decides which unquoted tokens are
 * JSON numbers. ParseDocument checks the opening character and starts ParseLevel, which runs a
 * small state machine for one object or array and calls itself for nested ones. Values and child
 * levels are made through a TreeBuilder and wait on a shared stack until their level closes. The
 * reader is laxer than JSON in accepting unquoted keys and texts; structural errors throw
 * InvalidJsonFormatException with the position or the offending characters.
 */
#include "framework/json/json_parser.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "framework/core/tree_document.h"
#include "framework/json/invalid_json_format_exception.h"
#include "framework/json/json_property.h"
#include "framework/logging/log.h"
#include "framework/utility/utf8.h"

namespace Tessarin::Serialization::Json {

namespace {

// Objects and arrays nest by recursion, so a hostile text of many thousands of levels would
// overflow the stack; no configuration, patch or server answer of this system comes near this.
constexpr int kMaxNestingDepth = 512;

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Gives -1 for anything that is not a hexadecimal digit; 'c' gives 99 - 97 + 10 = 12.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// What ends an unquoted key or value: white space and the characters the reader acts on.
constexpr bool EndsUnquoted(char c) {
  // Quotes and opening brackets end a token too, so the main loop gets to see them and can reject
  // something like ab"c. Any other character, a backslash included, stays part of the token.
  switch (c) {
    case ' ': case '\t': case '\n': case '\r': case '"': case ':': case ',': case '{': case '[': case '}': case ']':
      return true;
    default:
      return false;
  }
}

// Serves a single text: position, depth and pending entries carry on from wherever the last step
// left them. An exception leaves them half updated, so a parser that threw cannot be used again.
class Parser {
 public:
  explicit Parser(std::string_view text) : s_(text) {}

  PropertyTree ParseDocument() {
    // A UTF-8 byte order mark is stepped over, not cut off, so positions in error messages still
    // count its three bytes.
    if (s_.starts_with("\xEF\xBB\xBF")) pos_ = 3;
    SkipWhiteSpace();
    if (pos_ >= s_.size() || (s_[pos_] != '{' && s_[pos_] != '[')) {
      Fail(At(pos_) + "The text does not begin with a JSON object or array.");
    }
    // Moves past the opener, because ParseLevel expects pos_ to be just behind it.
    const char opener = s_[pos_++];
    PropertyTree tree(opener == '[');
    detail::TreeBuilder builder(tree);
    // The builder is a local of this function, so builder_ is valid only while ParseDocument runs.
    builder_ = &builder;
    ParseLevel(tree, opener == '[' ? ']' : '}');
    SkipWhiteSpace();
    if (pos_ < s_.size()) Fail(At(pos_) + "Read a '" + CharacterAt(pos_) + "' character after the end of the JSON text.");
    return tree;
  }

 private:
  // An object entry passes through these states in order and a comma leads back to ExpectKey.
  // Quoted tokens are read in one step and skip InKey and InValue; arrays use just the three value
  // states.
  enum class State { ExpectKey, InKey, AfterKey, ExpectValue, InValue, AfterValue };
  using Pending = detail::TreeBuilder::Pending;

  [[noreturn]] static void Fail(const std::string& message) { throw InvalidJsonFormatException(message); }

  void SkipWhiteSpace() {
    while (pos_ < s_.size() && IsWhiteSpace(s_[pos_])) ++pos_;
  }

  // A short piece of the input around `at`, cut at character boundaries.
  std::string Excerpt(std::size_t at) const {
    // Steps back over UTF-8 continuation bytes (binary 10xxxxxx) to the start of a character. The
    // end of the text is already a boundary and is left alone.
    auto boundary = [&](std::size_t i) {
      while (i > 0 && i < s_.size() && (static_cast<unsigned char>(s_[i]) & 0xC0) == 0x80) --i;
      return i;
    };
    // For position 20 in a long ASCII text the excerpt covers bytes 8 to 31; for position 5 it
    // starts at 0.
    const std::size_t from = boundary(at > 12 ? at - 12 : 0);
    const std::size_t to = boundary(std::min(s_.size(), at + 12));
    return std::string(s_.substr(from, to - from));
  }

  std::string At(std::size_t at) const { return "JSON error at '" + std::to_string(at) + "' '" + Excerpt(at) + "': "; }

  std::string CharacterAt(std::size_t at) const {
    std::size_t end = at;
    Utf8::Decode(s_, end);
    return std::string(s_.substr(at, end - at));
  }

  [[noreturn]] void FailNeither(std::size_t at) const {
    Fail("JSON error at '" + std::to_string(at) + "' '" + Excerpt(at) + "': Read a '" + CharacterAt(at) +
         "' character, but because currently not parsing neither key, nor value, this is not allowed.");
  }

  // Reads the entries of the level whose opener is just before pos_ into `level`. The entries
  // wait on one stack shared by all levels and are handed to the level when it closes.
  void ParseLevel(PropertyTree& level, char closer) {
    // The 512th open level still passes and the 513th fails. The message points at pos_ - 1, the
    // opener that went too deep.
    if (++depth_ > kMaxNestingDepth) {
      Fail(At(pos_ - 1) + "The JSON text nests deeper than " + std::to_string(kMaxNestingDepth) + " levels.");
    }
    const bool isArray = closer == ']';
    // Entries below this index belong to enclosing levels that are still open and must stay
    // untouched.
    const std::size_t first = pending_.size();
    State state = isArray ? State::ExpectValue : State::ExpectKey;
    std::string_view key;
    std::size_t tokenStart = 0;

    auto add = [&](void* node, bool isTree) { pending_.push_back({isArray ? std::string_view() : key, node, isTree}); };
    auto commitUnquoted = [&]() {
      const std::string_view token = s_.substr(tokenStart, pos_ - tokenStart);
      JsonObjectType type = JsonObjectType::String;
      // The literals match in exact lower case only; True falls through to the last branch.
      if (token == "true" || token == "false") {
        type = JsonObjectType::Boolean;
      } else if (token == "null") {
        type = JsonObjectType::Null;
      } else if (IsJsonNumber(token)) {
        type = JsonObjectType::Number;
      } else {
        // The token is reported but not refused: it enters the tree as a string.
        Log::ErrorFormat("The value {0} is not a proper unescaped value in JSON. This will throw exceptions in future updates",
                         token);
      }
      add(builder_->MakeValue(token, type), false);
    };
    auto finishUnquoted = [&]() {
      if (state == State::InValue) {
        commitUnquoted();
        state = State::AfterValue;
      } else {
        // The key goes through the builder here and for quoted keys, since a view of scratch_
        // would change with the next escaped text.
        key = builder_->KeepKey(s_.substr(tokenStart, pos_ - tokenStart));
        state = State::AfterKey;
      }
    };
    // Called at every character that can end a token, so the test stays inline.
    auto endOfUnquoted = [&]() {
      if (state == State::InValue || state == State::InKey) finishUnquoted();
    };

    while (true) {
      if (pos_ >= s_.size()) Fail(At(s_.size()) + "The text ends before the JSON document is closed.");
      const char c = s_[pos_];
      if (IsWhiteSpace(c)) {
        // White space closes an unquoted token, so in [ab cd] the c arrives in AfterValue and
        // fails.
        endOfUnquoted();
        ++pos_;
        SkipWhiteSpace();
        continue;
      }
      switch (c) {
        case '"':
          if (state == State::ExpectKey) {
            key = builder_->KeepKey(ReadQuoted());
            state = State::AfterKey;
          } else if (state == State::ExpectValue) {
            add(builder_->MakeValue(ReadQuoted(), JsonObjectType::String), false);
            state = State::AfterValue;
          } else if (state == State::InKey || state == State::InValue) {
            Fail(At(pos_) + "Read a '\"' character, but currently parsing unenquoted value, this is not allowed!");
          } else {
            FailNeither(pos_);
          }
          continue;
        case ':':
          // Ending the token first turns InKey into AfterKey, the state tested next; without it
          // {a:1} would be refused.
          endOfUnquoted();
          if (state != State::AfterKey || isArray) Fail(At(pos_) + "Read a ':' character, but there is no key before it.");
          state = State::ExpectValue;
          ++pos_;
          continue;
        case ',':
          endOfUnquoted();
          // Fails for a comma with no value before it, as in [,1] or [1,,2].
          if (state != State::AfterValue) FailNeither(pos_);
          state = isArray ? State::ExpectValue : State::ExpectKey;
          ++pos_;
          continue;
        case '{':
        case '[': {
          if (state != State::ExpectValue) FailNeither(pos_);
          PropertyTree* child = builder_->MakeLevel(c == '[');
          ++pos_;
          const std::string_view childKey = key;
          ParseLevel(*child, c == '[' ? ']' : '}');
          // The child has already removed its own entries from the stack, so this one lands
          // directly after its siblings.
          pending_.push_back({isArray ? std::string_view() : childKey, child, true});
          state = State::AfterValue;
          continue;
        }
        case '}':
        case ']': {
          if (c != closer) {
            Fail(At(pos_) + "Read a '" + c + "' character, but the open " + (isArray ? "array" : "object") +
                 " is closed by '" + closer + "'.");
          }
          // Must come before the count below: in [1] the value 1 is only committed here.
          endOfUnquoted();
          const bool entries = pending_.size() > first;
          // Tells {} and [] from a trailing comma. In [1,] the state is ExpectValue as well, but
          // an entry exists, so it fails; {"a":} fails because an object may not close in
          // ExpectValue.
          const bool emptyLevel = !entries && (state == State::ExpectKey || (isArray && state == State::ExpectValue));
          if (state != State::AfterValue && !emptyLevel) FailNeither(pos_);
          // Hands over this level's entries in reading order, repeated keys included, as nothing
          // before this point filters them. The span points into pending_, so the entries may be
          // cut off only afterwards.
          builder_->Fill(level, std::span(pending_).subspan(first));
          pending_.resize(first);
          ++pos_;
          --depth_;
          return;
        }
        default:
          if (state == State::ExpectKey || state == State::ExpectValue) {
            tokenStart = pos_;
            state = state == State::ExpectKey ? State::InKey : State::InValue;
          } else if (state == State::AfterKey || state == State::AfterValue) {
            FailNeither(pos_);
          }
          // The rest of an unquoted token needs no decision until the character that ends it.
          ++pos_;
          while (pos_ < s_.size() && !EndsUnquoted(s_[pos_])) ++pos_;
          continue;
      }
    }
  }

  // The quoted text that starts at the quote at pos_, unescaped; pos_ ends after the closing
  // quote. A text without escapes is a view of the input; an unescaped one lives until the
  // next call.
  std::string_view ReadQuoted() {
    const std::size_t start = pos_ + 1;
    std::size_t i = SpecialFrom(start);
    if (i >= s_.size()) Fail(At(s_.size()) + "The text ends inside a quoted text.");
    // Without a backslash the text needs no copy. Raw line breaks and other control characters are
    // accepted, because the scan stops only at quotes and backslashes.
    if (s_[i] == '"') {
      pos_ = i + 1;
      return s_.substr(start, i - start);
    }
    std::string& out = scratch_;
    out.assign(s_.substr(start, i - start));
    while (true) {
      // On the first turn i already stands on the backslash, so an empty piece is appended; later
      // turns copy the stretch between two escapes.
      const std::size_t special = SpecialFrom(i);
      if (special >= s_.size()) Fail(At(s_.size()) + "The text ends inside a quoted text.");
      out.append(s_.substr(i, special - i));
      i = special;
      if (s_[i] == '"') {
        pos_ = i + 1;
        return out;
      }
      if (i + 1 >= s_.size()) Fail(At(s_.size()) + "The text ends inside a quoted text.");
      const char e = s_[i + 1];
      // Skips the backslash and the letter after it; the cases below count from here, and the
      // default case steps back one byte to the letter.
      i += 2;
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          char32_t unit = ReadCodeUnit(i);
          if (unit >= 0xD800 && unit <= 0xDBFF) {
            // A high surrogate pairs with a following low one; alone it cannot be kept.
            if (i + 1 < s_.size() && s_[i] == '\\' && s_[i + 1] == 'u') {
              // The second escape is read through its own index. If it is not a low surrogate, i
              // stays before it and the next turn reads it again as an escape of its own.
              std::size_t j = i + 2;
              const char32_t low = ReadCodeUnit(j);
              if (low >= 0xDC00 && low <= 0xDFFF) {
                // Example: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                i = j;
              } else {
                unit = Utf8::kReplacementCharacter;
              }
            } else {
              unit = Utf8::kReplacementCharacter;
            }
          } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            unit = Utf8::kReplacementCharacter;
          }
          Utf8::Append(out, unit);
          break;
        }
        default: {
          // Decodes from the byte after the backslash, so the message shows a whole multi-byte
          // character; if the bytes are not valid UTF-8, it gives the value of that single byte.
          std::size_t end = i - 1;
          const char32_t code = Utf8::Decode(s_, end);
          Fail("The incoming character '" + std::string(s_.substr(i - 1, end - (i - 1))) + "' (" +
               std::to_string(code == Utf8::kInvalid ? static_cast<unsigned char>(e) : code) +
               ") is not a valid escaped character!");
        }
      }
    }
  }

  // Where the first quote or backslash from `i` is, or the end of the text.
  std::size_t SpecialFrom(std::size_t i) const {
    while (i < s_.size() && s_[i] != '"' && s_[i] != '\\') ++i;
    // Comparing bytes is enough, since no byte of a multi-byte UTF-8 character equals a quote or a
    // backslash.
    return i;
  }

  // Four hexadecimal digits at `i` (advanced past them).
  char32_t ReadCodeUnit(std::size_t& i) const {
    // Near the end of the text this yields fewer than four characters, which the size test turns
    // into an error. Callers pass an index no greater than the text's size, as substr requires.
    const std::string_view digits = s_.substr(i, 4);
    char32_t unit = 0;
    bool valid = digits.size() == 4;
    for (char d : digits) {
      const int v = HexValue(d);
      if (v < 0) valid = false;
      // Example: 00e9 runs through 0, 0, 14 and 14 * 16 + 9 = 233.
      unit = unit * 16 + static_cast<char32_t>(v < 0 ? 0 : v);
    }
    if (!valid) Fail("The incoming unicode sequence '0x" + std::string(digits) + "' can not be parsed to an integer!");
    i += 4;
    return unit;
  }

  // A view, so the caller's text has to outlive the parser.
  std::string_view s_;
  std::size_t pos_ = 0;
  int depth_ = 0;  // open objects and arrays around pos_
  detail::TreeBuilder* builder_ = nullptr;
  std::vector<Pending> pending_;  // the entries read of the open levels, innermost last
  std::string scratch_;           // the last unescaped quoted text
};

}  // namespace

// Checks the form only, not whether the value fits a numeric type: -0.5e+3 passes, while +1, .5,
// 1. and a lone minus do not.
bool IsJsonNumber(std::string_view t) {
  std::size_t i = 0;
  auto digits = [&]() {
    const std::size_t start = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    return i - start;
  };
  if (i < t.size() && t[i] == '-') ++i;
  if (i >= t.size()) return false;
  // A leading zero stands alone, so in 01 the index stops at the 1 and the final comparison gives
  // false.
  if (t[i] == '0') {
    ++i;
  } else if (digits() == 0) {
    return false;
  }
  if (i < t.size() && t[i] == '.') {
    ++i;
    if (digits() == 0) return false;
  }
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == t.size();
}

// Each call makes its own Parser, so no parsing state carries over from one text to the next.
PropertyTree ParseJsonToPropertyTree(std::string_view text) { return Parser(text).ParseDocument(); }

}  // namespace Tessarin::Serialization::Json
