#include "framework/core/config.h"

#include "framework/json/json_writer.h"

namespace Tessarin::Config {

namespace {

// Where `touched` reaches the node at `key`: not at all, the whole node (a value at the key
// or above it), or the patched part of its sub-tree.
struct Reach {
  bool reached = false;
  const PropertyTree* part = nullptr;  // null with reached: every field
};

Reach ReachOf(const PropertyTree& touched, std::string_view key) {
  const PropertyTree* level = &touched;
  while (true) {
    const auto slash = key.find('/');
    const std::string_view head = key.substr(0, slash);
    if (level->properties().Contains(head)) return {true, nullptr};
    const PropertyTree* next = level->propertyTrees().Find(head);
    if (!next) return {};
    level = next;
    if (slash == std::string_view::npos) return {true, level};
    key = key.substr(slash + 1);
  }
}

}  // namespace

const PropertyTree* Config::SubTreeAt(const std::string& key) const {
  const PropertyTree* level = this;
  std::string_view rest = key;
  while (level) {
    const auto slash = rest.find('/');
    level = level->propertyTrees().Find(rest.substr(0, slash));
    if (slash == std::string_view::npos) return level;
    rest = rest.substr(slash + 1);
  }
  return nullptr;
}

void Config::Prune() {
  std::erase_if(nodes_, [](const Node& node) { return node.object.expired(); });
}

std::string Config::EntryText(const std::string& key) const {
  if (const PropertyTree* tree = SubTreeAt(key)) return Serialization::Json::GetJsonFromPropertyTree(*tree);
  // The "=" keeps a plain value apart from a sub-tree's JSON, and an empty value apart from a key
  // that holds nothing.
  if (const Property* value = GetProperty(key)) return "=" + value->Value();
  return {};
}

std::vector<std::function<void()>> Config::RefreshNodes(const PropertyTree& touched,
                                                        const std::unordered_map<std::string, std::string>* before) {
  Prune();
  std::vector<std::function<void()>> notifications;
  const std::vector<Node> nodes = nodes_;
  for (const Node& node : nodes) {
    const Reach reach = ReachOf(touched, node.key);
    if (!reach.reached) continue;
    if (before) {
      auto found = before->find(node.key);
      if (found != before->end() && found->second == EntryText(node.key)) continue;
    }
    node.refresh(SubTreeAt(node.key), reach.part);
    notifications.push_back(node.notify);
  }
  return notifications;
}

void Config::Update(const PropertyTree& patch) {
  Changes changes;
  Merge(patch, changes);
  const auto notifications = RefreshNodes(patch);
  Raise(changes);
  for (const auto& notify : notifications) notify();
}

void Config::UpdateTo(const PropertyTree& target, const PropertyTree& touched) {
  Prune();
  std::unordered_map<std::string, std::string> before;
  // The texts have to be taken before Assign changes the tree; RefreshNodes compares them with the
  // new ones and skips nodes whose content is equal.
  for (const Node& node : nodes_) before.emplace(node.key, EntryText(node.key));
  Changes changes;
  if (!Assign(target, changes)) changes.levels.push_back(this);
  const auto notifications = RefreshNodes(touched, &before);
  Raise(changes);
  for (const auto& notify : notifications) notify();
}

void Config::OnObjectChanged() {
  PropertyTree::OnObjectChanged();
  Prune();
  // Iterates over a copy because OnOwnerContainerUpdated may request another node, which changes
  // nodes_.
  const std::vector<Node> nodes = nodes_;
  for (const Node& node : nodes) node.ownerUpdated();
}

}  // namespace Tessarin::Config
