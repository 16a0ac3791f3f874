#pragma once

#include <memory>
#include <type_traits>

namespace Tessarin {
class PropertyTree;
class TypeRegistry;
}

namespace Tessarin::Serialization::Json {

template <class T>
class FieldList;
class ICustomJsonSerialization;

// A type maps to JSON through its field list: a static `JsonFields(fields)` template that names
// each field (base-class fields first, through `fields.template Base<B>()`).
template <class T>
concept HasJsonFields = requires(FieldList<T>& fields) { T::JsonFields(fields); };

// A type the object mapper can write and fill: by its field list or by its own code.
template <class T>
concept JsonMappable = std::is_class_v<T> && (HasJsonFields<T> || std::is_base_of_v<ICustomJsonSerialization, T>);

namespace detail {
// The type registry polymorphic values are resolved through (ReflectionUtility's current one).
std::shared_ptr<const TypeRegistry> MapperRegistry();

// Type-erased mapping of a registered type, for values whose run-time type the JSON names.
// Defined with the object mapper.
template <class T>
void WriteErased(const void* object, PropertyTree& out);
template <class T>
void ReadErased(const PropertyTree& in, void* object);
}  // namespace detail

}  // namespace Tessarin::Serialization::Json
