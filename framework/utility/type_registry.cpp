/*
 * Keeps one TypeInfo per registered C++ type and answers lookups by name, by C++ type and by base.
 * Register calls Add under the exclusive lock; Add fills the two maps and the ordered list, which
 * Find and the scans read under a shared lock. Type relations are walked along the bases by
 * comparing TypeInfo addresses, which works because a C++ type has a single entry.
 */
#include "framework/utility/type_registry.h"

#include <mutex>

namespace Tessarin {

std::string TypeInfo::namespaceName() const {
  // Cutting at '[' first keeps the dots of generic arguments out of the search: "A.B`1[C.D]" gives
  // "A".
  const std::string_view full = std::string_view(fullName_).substr(0, fullName_.find('['));
  const auto dot = full.rfind('.');
  return dot == std::string_view::npos ? std::string() : std::string(full.substr(0, dot));
}

bool TypeInfo::IsAssignableFrom(const TypeInfo& other) const {
  if (&other == this) return true;
  for (const TypeInfo* base : other.bases_) {
    if (IsAssignableFrom(*base)) return true;
  }
  return false;
}

void* TypeInfo::CastTo(void* object, const TypeInfo& target) const {
  if (!object) return nullptr;
  if (&target == this) return object;
  for (const BaseLink& link : baseLinks_) {
    // With several bases, a base part can lie at another address than the object, so the pointer
    // is converted link by link; the first path that reaches the target wins.
    if (void* cast = link.base->CastTo(link.upcast(object), target)) return cast;
  }
  return nullptr;
}

// The caller must hold mutex_ exclusively.
TypeInfo& TypeRegistry::Add(std::type_index type, std::string fullName) {
  if (fullName.empty()) throw std::logic_error("a registered type needs a full name");
  if (byType_.count(type)) throw std::logic_error("type registered twice: " + fullName);
  // make_unique cannot reach the private constructor. The TypeInfo keeps its address as storage_
  // grows, so the maps can point at it.
  storage_.push_back(std::unique_ptr<TypeInfo>(new TypeInfo(type)));
  TypeInfo& info = *storage_.back();
  info.fullName_ = std::move(fullName);
  // "Ns.List`1[Ns.Item]" is cut to "Ns.List", which leaves "List" as the short name.
  const std::string_view plain = std::string_view(info.fullName_).substr(0, info.fullName_.find_first_of("`["));
  const auto dot = plain.rfind('.');
  info.name_ = std::string(dot == std::string_view::npos ? plain : plain.substr(dot + 1));
  AddName(info.fullName_, &info);
  byType_.emplace(type, &info);
  order_.push_back(&info);
  return info;
}

void TypeRegistry::AddName(const std::string& name, const TypeInfo* info) {
  // Current and former names share this map, so a former name may not equal another type's current
  // one.
  if (!byName_.emplace(name, info).second) throw std::logic_error("type name registered twice: " + name);
}

const TypeInfo* TypeRegistry::Find(std::string_view fullName) const {
  // An assembly-qualified name ("Ns.Type, Assembly, ...") names the type before the comma;
  // a comma inside generic brackets belongs to the arguments.
  int depth = 0;
  // In "Ns.A[[X, Y]], Asm" the inner comma is at depth 2 and is passed over; the outer one ends
  // the key at "Ns.A[[X, Y]]".
  std::size_t end = fullName.size();
  for (std::size_t i = 0; i < fullName.size(); ++i) {
    if (fullName[i] == '[') ++depth;
    if (fullName[i] == ']') --depth;
    if (fullName[i] == ',' && depth == 0) {
      end = i;
      break;
    }
  }
  while (end > 0 && fullName[end - 1] == ' ') --end;
  std::size_t start = 0;
  while (start < end && fullName[start] == ' ') ++start;
  const std::string key(fullName.substr(start, end - start));
  std::shared_lock lock(mutex_);
  auto found = byName_.find(key);
  return found == byName_.end() ? nullptr : found->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  std::shared_lock lock(mutex_);
  auto found = byType_.find(type);
  return found == byType_.end() ? nullptr : found->second;
}

std::vector<const TypeInfo*> TypeRegistry::types() const {
  std::shared_lock lock(mutex_);
  return order_;
}

std::vector<const TypeInfo*> TypeRegistry::GetInheritingTypes(const TypeInfo& base, bool includeAbstract,
                                                              bool includeInterfaces) const {
  std::vector<const TypeInfo*> found;
  std::shared_lock lock(mutex_);
  for (const TypeInfo* type : order_) {
    if (type == &base || !base.IsAssignableFrom(*type)) continue;
    // isAbstract() is true for interfaces as well, so they are tested first; otherwise
    // includeInterfaces would have no effect without includeAbstract.
    if (type->isInterface()) {
      if (!includeInterfaces) continue;
    } else if (type->isAbstract() && !includeAbstract) {
      continue;
    }
    found.push_back(type);
  }
  return found;
}

std::shared_ptr<void> TypeRegistry::CreateInstance(const TypeInfo& type) const {
  return type.create_ ? type.create_() : nullptr;
}

}  // namespace Tessarin
