/*
 * Looks up and creates registered types by name through one exchangeable registry. GetType strips
 * version details from the name, resolves generic arguments by calling itself, and searches for
 * the type under a rebuilt name. The other lookups go straight to the current registry, which is
 * filled with the framework's types on first use.
 */
#include "framework/utility/reflection_utility.h"

#include <atomic>
#include <mutex>

#include "framework/framework_types.h"
#include "framework/logging/log.h"
#include "framework/utility/type_name.h"

namespace Tessarin::Utility {

namespace {

std::shared_ptr<TypeRegistry> MakeDefault() {
  auto registry = std::make_shared<TypeRegistry>();
  RegisterFrameworkTypes(*registry);
  return registry;
}

// An atomic shared pointer lets a thread load the registry while another exchanges it; a loaded
// copy keeps the old registry alive.
std::atomic<std::shared_ptr<TypeRegistry>>& current() {
  static std::atomic<std::shared_ptr<TypeRegistry>> registry{MakeDefault()};
  return registry;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Splits "A,B" or "[A, Asm],[B]" at the commas outside brackets; false when brackets do not match.
bool SplitArguments(std::string_view text, std::vector<std::string_view>& parts) {
  // In "[A, Asm],[B]" the first comma is at depth 1 and is passed over, the second is at depth 0
  // and splits the text into "[A, Asm]" and "[B]".
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '[') ++depth;
    if (text[i] == ']' && --depth < 0) return false;
    if (text[i] == ',' && depth == 0) {
      parts.push_back(Trim(text.substr(start, i - start)));
      start = i + 1;
    }
  }
  if (depth != 0) return false;
  // The last part has no comma after it. An empty text would give one empty part, which GetType
  // rules out beforehand.
  parts.push_back(Trim(text.substr(start)));
  return true;
}

}  // namespace

std::shared_ptr<TypeRegistry> ReflectionUtility::registry() { return current().load(); }

std::shared_ptr<TypeRegistry> ReflectionUtility::UseRegistry(std::shared_ptr<TypeRegistry> registry) {
  // Captured on the first call, before the exchange below, so it is the registry from MakeDefault;
  // passing null later restores it. The previous registry is returned for the caller to put back.
  static const std::shared_ptr<TypeRegistry> defaultRegistry = current().load();
  return current().exchange(registry ? std::move(registry) : defaultRegistry);
}

const TypeInfo* ReflectionUtility::GetType(std::string_view fullName) {
  auto types = registry();
  const std::string stripped = StripAssemblyFullyQualifiedTypeName(Trim(fullName));
  const std::string_view name = stripped;
  // A name without a bracket needs no parsing and is looked up as it is.
  const auto open = name.find('[');
  if (open == std::string_view::npos) return types->Find(name);

  const std::string_view definition = name.substr(0, open);
  const auto close = name.rfind(']');
  const std::string_view argumentsText =
      close != std::string_view::npos && close > open ? name.substr(open + 1, close - open - 1) : std::string_view();
  std::vector<std::string_view> arguments;
  const auto tick = definition.find('`');
  std::size_t arity = 0;
  bool wellFormed = close == name.size() - 1 && tick != std::string_view::npos && !argumentsText.empty() &&
                    SplitArguments(argumentsText, arguments);
  if (wellFormed) {
    // The digits after the backtick must equal the number of arguments: "Pair`2[[A]]" says 2, has
    // 1 and is refused. Without digits the arity stays 0, which never matches, as there is at
    // least one part.
    for (char c : definition.substr(tick + 1)) {
      if (c < '0' || c > '9') wellFormed = false;
      arity = arity * 10 + static_cast<std::size_t>(c - '0');
    }
    wellFormed = wellFormed && arity == arguments.size();
  }
  if (!wellFormed) {
    Log::ErrorFormat("Invalid generic arguments format for type '{0}'. Passed arguments string was: '{1}'", definition,
                     argumentsText);
    return nullptr;
  }
  // Rebuilds the name from the resolved full names, so "Pair`2[A,B]" and "Pair`2[[A], [B]]" both
  // search for "Pair`2[[A],[B]]" when A and B are the full names.
  std::string canonical = std::string(definition) + "[";
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    if (argument.starts_with('[') && argument.ends_with(']')) argument = Trim(argument.substr(1, argument.size() - 2));
    // The recursion also handles an argument that is itself generic; one unresolved argument makes
    // the whole name fail.
    const TypeInfo* resolved = GetType(argument);
    if (!resolved) {
      Log::ErrorFormat("Unknown type '{0}' while resolving generic type.", argument);
      return nullptr;
    }
    canonical += (i ? ",[" : "[") + resolved->fullName() + "]";
  }
  canonical += "]";
  return types->Find(canonical);
}

std::vector<const TypeInfo*> ReflectionUtility::GetInheritingTypes(const TypeInfo& baseType, bool includeAbstract,
                                                                   bool includeInterfaces) {
  return registry()->GetInheritingTypes(baseType, includeAbstract, includeInterfaces);
}

std::shared_ptr<void> ReflectionUtility::CreateInstance(std::string_view typeFullName) {
  const TypeInfo* type = GetType(typeFullName);
  return type ? registry()->CreateInstance(*type) : nullptr;
}

std::shared_ptr<void> ReflectionUtility::CreateInstance(const TypeInfo& type) { return registry()->CreateInstance(type); }

std::string ReflectionUtility::GetTypeFullName(const std::type_info& type) {
  // An unregistered type is not an error: its demangled C++ name is returned.
  const TypeInfo* info = registry()->Find(std::type_index(type));
  return info ? info->fullName() : DemangledName(type);
}

std::string ReflectionUtility::StripAssemblyFullyQualifiedTypeName(std::string_view name) {
  static constexpr std::string_view kParts[] = {"Version=", "Culture=", "PublicKeyToken="};
  std::string out;
  std::size_t i = 0;
  while (i < name.size()) {
    if (name[i] == ',') {
      std::size_t j = i + 1;
      while (j < name.size() && name[j] == ' ') ++j;
      bool dropped = false;
      for (std::string_view part : kParts) {
        if (name.substr(j).starts_with(part)) {
          // Stops on the next comma or bracket without consuming it, so a following ", Culture="
          // is tested in turn and a closing bracket is copied.
          i = name.find_first_of(",]", j);
          if (i == std::string_view::npos) i = name.size();
          dropped = true;
          break;
        }
      }
      if (dropped) continue;
    }
    out += name[i++];
  }
  return out;
}

}  // namespace Tessarin::Utility
