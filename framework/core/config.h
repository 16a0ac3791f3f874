#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/exception_boundary.h"
#include "framework/core/config_node.h"
#include "framework/core/json_config_node.h"
#include "framework/core/property_tree.h"
#include "framework/json/object_mapper.h"
#include "framework/logging/log.h"
#include "framework/utility/reflection_utility.h"
#include "framework/utility/type_name.h"

namespace Tessarin::Config {

// The loaded configuration. It hands out typed node objects for its sub-trees, keeps the
// live ones (by weak reference: a node nobody holds is made again on the next request), and
// keeps them in step with the tree when patches arrive.
class Config : public PropertyTree {
 public:
  Config() = default;
  // A configuration over a copy of `tree`, or over `tree` itself.
  explicit Config(const PropertyTree& tree) : PropertyTree(tree) {}
  explicit Config(PropertyTree&& tree) : PropertyTree(std::move(tree)) {}

  // For a JsonConfigNode type: the node at its registered full type name. Other types log an
  // error and give null.
  template <class T>
  std::shared_ptr<T> GetConfigNode();
  // For any node type: the node at `key`, as GetDeserializedPropertyTree gives it.
  template <class T>
  std::shared_ptr<T> GetConfigNode(const std::string& key) {
    return GetDeserializedPropertyTree<T>(key);
  }
  // The node object of type T for the sub-tree at `key`: the live one when there is one, else
  // a new one filled from the sub-tree, or with its defaults when the key holds no sub-tree (an
  // info line) or one that cannot be read into T (an error line). A live node of another type
  // at the key is logged as an error, and a node of T is made beside it.
  template <class T>
  std::shared_ptr<T> GetDeserializedPropertyTree(const std::string& key);
  // Former name of GetDeserializedPropertyTree.
  template <class T>
  std::shared_ptr<T> GetDeserializedContainer(const std::string& key) {
    return GetDeserializedPropertyTree<T>(key);
  }

  // Merges the patch into the tree, then gives every live node under a patched key the
  // patched fields as the merged tree holds them; each such node is notified once.
  void Update(const PropertyTree& patch) override;
  // Makes the tree equal to `target`, then does the same for the nodes under the keys that
  // `touched` names whose content changed.
  void UpdateTo(const PropertyTree& target, const PropertyTree& touched);

  // Forgets the live nodes: later patches no longer reach them, and the next request makes new ones.
  void ClearWeakReferences() { nodes_.clear(); }

 protected:
  void OnObjectChanged() override;

 private:
  struct Node {
    std::string key;
    std::type_index type;
    std::string typeName;
    std::weak_ptr<void> object;
    // Reads the fields `touched` names (all when null) again from `source` (null: none).
    std::function<void(const PropertyTree* source, const PropertyTree* touched)> refresh;
    std::function<void()> notify;
    std::function<void()> ownerUpdated;
  };

  // Refreshes the nodes `touched` reaches; returns their notifications, to be sent once the
  // tree's own events have been raised.
  // With `before` (the nodes' content as EntryText gave it before the change), only the nodes
  // whose content changed are refreshed.
  std::vector<std::function<void()>> RefreshNodes(const PropertyTree& touched,
                                                  const std::unordered_map<std::string, std::string>* before = nullptr);
  const PropertyTree* SubTreeAt(const std::string& key) const;
  // The JSON of whatever the tree holds at `key` (empty when nothing).
  std::string EntryText(const std::string& key) const;
  void Prune();
  template <class T>
  void Remember(const std::string& key, const std::shared_ptr<T>& object);

  std::vector<Node> nodes_;
};

// ---- implementation ----

template <class T>
std::shared_ptr<T> Config::GetConfigNode() {
  if constexpr (std::is_base_of_v<JsonConfigNode, T>) {
    if (const TypeInfo* type = Utility::ReflectionUtility::registry()->Find<T>()) {
      return GetDeserializedPropertyTree<T>(Utility::ReflectionUtility::StripAssemblyFullyQualifiedTypeName(type->fullName()));
    }
  }
  Log::ErrorFormat(
      "Unable to retrieve config node key for config node of type '{0}'. Please provide config node explicitly for "
      "this type.",
      Serialization::Json::detail::TypeNameOf<T>());
  return nullptr;
}

template <class T>
std::shared_ptr<T> Config::GetDeserializedPropertyTree(const std::string& key) {
  static_assert(Serialization::Json::JsonMappable<T> && std::is_default_constructible_v<T>,
                "a node type is default-constructible and has a JSON field list");
  Prune();
  const Node* otherType = nullptr;
  for (const Node& node : nodes_) {
    if (node.key != key) continue;
    if (auto live = node.object.lock()) {
      if (node.type == std::type_index(typeid(T))) return std::static_pointer_cast<T>(live);
      otherType = &node;
    }
  }
  if (otherType) {
    Log::ErrorFormat(
        "Requested property tree as type '{0}' is incompatible with instance cache (type '{1}'). This error might be "
        "caused because an incorrect type or property tree key was selected for getting a deserialized property tree "
        "from Config.",
        Serialization::Json::detail::TypeNameOf<T>(), otherType->typeName);
  }
  auto object = std::make_shared<T>();
  if (const PropertyTree* tree = SubTreeAt(key)) {
    try {
      Serialization::Json::FillObject(*object, *tree);
    } catch (const std::exception& error) {
      const auto* traced = dynamic_cast<const engine::TracedError*>(&error);
      Log::ErrorFormat("Error while deserializing config for key {0}:\n{1}\n{2}\n{3}. Defaulting values", key,
                       DemangledName(typeid(error)), error.what(), traced ? traced->stackTrace() : std::string());
      object = std::make_shared<T>();
    }
  } else {
    Log::InfoFormat("Could not find property tree data under {0}. Defaulting values!", key);
  }
  Remember(key, object);
  return object;
}

template <class T>
void Config::Remember(const std::string& key, const std::shared_ptr<T>& object) {
  std::weak_ptr<T> weak = object;
  Node node{key, std::type_index(typeid(T)), Serialization::Json::detail::TypeNameOf<T>(), weak, nullptr, nullptr,
            nullptr};
  node.refresh = [weak](const PropertyTree* source, const PropertyTree* touched) {
    if (auto live = weak.lock()) {
      bool wants = true;
      if constexpr (std::is_base_of_v<ConfigNode, T> || std::is_base_of_v<JsonConfigNode, T>) {
        wants = live->WantsExternalUpdates();
      }
      if (wants) Serialization::Json::PatchObject(*live, source, touched);
    }
  };
  node.notify = [weak] {
    if constexpr (std::is_base_of_v<ConfigNode, T> || std::is_base_of_v<JsonConfigNode, T>) {
      if (auto live = weak.lock()) {
        if (live->WantsExternalUpdates()) engine::CallGuarded([&] { live->NotifyUpdatedExternally(); });
      }
    }
  };
  node.ownerUpdated = [weak] {
    if constexpr (std::is_base_of_v<ConfigNode, T>) {
      if (auto live = weak.lock()) engine::CallGuarded([&] { live->OnOwnerContainerUpdated(); });
    }
  };
  nodes_.push_back(std::move(node));
}

}  // namespace Tessarin::Config
