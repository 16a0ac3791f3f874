#include "framework/logging/call_site.h"

#include <memory>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

namespace Tessarin::FilteredLogger {

namespace {

// Index of the '(' that opens the parameter list ending at the last ')', or npos.
std::size_t ParameterListStart(std::string_view s) {
  const std::size_t close = s.rfind(')');
  if (close == std::string_view::npos) return close;
  int depth = 0;
  for (std::size_t i = close + 1; i-- > 0;) {
    // Scanning backwards, ')' opens a level and '(' closes one, so for "void A::F(int (*)(int))"
    // the result is the '(' after F, not an inner one.
    if (s[i] == ')') ++depth;
    if (s[i] == '(' && --depth == 0) return i;
  }
  return std::string_view::npos;
}

// The qualified name that ends just before `end`: scans back over nested <...> and (...).
std::string_view QualifiedNameBefore(std::string_view s, std::size_t end) {
  int depth = 0;
  std::size_t i = end;
  while (i > 0) {
    const char c = s[i - 1];
    if (c == '>' || c == ')') ++depth;
    if (c == '<' || c == '(') --depth;
    // Only a separator outside brackets ends the name: in "int A<B, C>::F" the space after the
    // comma is passed over and the one after "int" stops the scan.
    if (depth == 0 && (c == ' ' || c == '*' || c == '&')) {
      // "operator bool", "operator new": the space belongs to the name.
      if (c == ' ' && s.substr(0, i - 1).ends_with("operator")) {
        --i;
        continue;
      }
      break;
    }
    --i;
  }
  return s.substr(i, end - i);
}

std::vector<std::string_view> SplitScopes(std::string_view name) {
  std::vector<std::string_view> parts;
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '<' || c == '(') ++depth;
    if (c == '>' || c == ')') --depth;
    // "::" inside brackets does not split, so "A<B::C>::F" gives "A<B::C>" and "F".
    if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      parts.push_back(name.substr(start, i - start));
      start = i + 2;
      ++i;
    }
  }
  parts.push_back(name.substr(start));
  return parts;
}

std::string_view WithoutTemplateArguments(std::string_view part) {
  // Operator names may contain '<' themselves; cutting there would reduce "operator<<" to
  // "operator".
  if (part.starts_with("operator")) return part;
  const std::size_t open = part.find('<');
  return open == std::string_view::npos ? part : part.substr(0, open);
}

}  // namespace

std::string CategoryNameFromSignature(std::string_view s) {
  if (const auto with = s.find(" [with "); with != std::string_view::npos) s = s.substr(0, with);
  // A lambda counts as its enclosing function, in GCC's spelling and in clang's.
  for (const std::string_view lambdaScope : {"::<lambda", "::(anonymous class)", "::(lambda"}) {
    if (const auto lambda = s.find(lambdaScope); lambda != std::string_view::npos) s = s.substr(0, lambda);
  }
  const std::size_t parameters = ParameterListStart(s);
  const std::string_view name = parameters == std::string_view::npos ? s : QualifiedNameBefore(s, parameters);
  std::string result;
  for (std::string_view part : SplitScopes(name)) {
    if (part.empty() || part == "{anonymous}" || part == "(anonymous namespace)") continue;
    if (!result.empty()) result += '.';
    result += WithoutTemplateArguments(part);
  }
  return result;
}

const std::string& CategoryNameOf(const std::source_location& site) {
  static std::shared_mutex mutex;
  // Keyed by pointer, not text. Entries are never erased and each string has its own allocation,
  // so returned references survive rehashing.
  static std::unordered_map<const char*, std::unique_ptr<const std::string>> cache;
  const char* signature = site.function_name();
  {
    std::shared_lock lock(mutex);
    if (auto found = cache.find(signature); found != cache.end()) return *found->second;
  }
  auto parsed = std::make_unique<const std::string>(CategoryNameFromSignature(signature ? signature : ""));
  std::unique_lock lock(mutex);
  // Two threads may parse the same signature at once; emplace keeps the first entry and the later
  // copy is discarded.
  auto [entry, added] = cache.emplace(signature, std::move(parsed));
  return *entry->second;
}

}  // namespace Tessarin::FilteredLogger
