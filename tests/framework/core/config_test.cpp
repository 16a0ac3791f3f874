/*
 * Checks how a Config turns parts of a property tree into typed node objects and keeps them in
 * step with later patches. A request by key and type fills a node from the tree, or leaves it at
 * its defaults, and the same object is handed out again for as long as someone holds it. Update
 * merges a patch into the tree and refills the live nodes it touches, running the content hook
 * first and the UpdatedExternally event after it. The node types here provoke particular cases: an
 * aliased field, a second type under one key, and a read that throws.
 */
#include <gtest/gtest.h>

#include "framework/core/config.h"
#include "framework/core/diagnostics_config.h"
#include "framework/core/services_facade_config_node.h"
#include "framework/json/json.h"
#include "framework/logging/logger_configurator_config_node.h"
#include "tests/framework/framework_fixture.h"

namespace ConfigTests {

// The defaults 5 and "default" differ from the values in the test tree, so a check can tell a
// filled field from an untouched one.
struct ShopNode : Tessarin::Config::ConfigNode {
  int price = 5;
  std::string name = "default";
  std::vector<int> sizes;
  int notified = 0;
  int contentUpdates = 0;
  // Switched to false by a test to make patches pass this node by.
  bool wantsUpdates = true;

  std::string Key() const override { return "shop"; }
  void OnContentExternallyUpdated() override { ++contentUpdates; }
  bool WantsExternalUpdates() const override { return wantsUpdates; }

  template <class L>
  static void JsonFields(L& f) {
    f.template Base<Tessarin::Config::ConfigNode>();
    f.Field("price", &ShopNode::price);
    // The tree in ConfigTest says "title", so "Corner" can reach this field only through the
    // alias.
    f.Field("name", &ShopNode::name).Alias("title");
    f.Field("sizes", &ShopNode::sizes);
  }
};

// Shares its key with ShopNode but is an unrelated type, for asking for one key as two types.
struct OtherNode : Tessarin::Config::ConfigNode {
  std::string Key() const override { return "shop"; }
  template <class L>
  static void JsonFields(L&) {}
};

struct Exploding : Tessarin::Serialization::Json::ICustomJsonSerialization {
  int value = 1;
  void SerializeToPropertyTree(Tessarin::PropertyTree&) const override {}
  void DeserializeFromPropertyTree(const Tessarin::PropertyTree&) override {
    // Changes the value before throwing, so a half-filled object would show 99 instead of the
    // default 1.
    value = 99;
    throw std::runtime_error("cannot read this");
  }
};

}  // namespace ConfigTests

namespace {

using namespace Tessarin;
using namespace ConfigTests;
using Config::Config;
using Serialization::Json::GetJsonFromPropertyTree;
using Serialization::Json::GetPropertyTreeFromJson;

class ConfigTest : public framework_testing::FrameworkTest {
 protected:
  // The "other" sub-tree holds no field that ShopNode knows, so a ShopNode read from it keeps its
  // defaults.
  Config config{GetPropertyTreeFromJson(R"({"shop":{"price":7,"title":"Corner","sizes":[1,2]},"other":{"x":1}})")};
};

TEST_F(ConfigTest, SameKeyAndTypeGiveTheSameLiveObject) {
  auto first = config.GetDeserializedPropertyTree<ShopNode>("shop");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->price, 7);
  EXPECT_EQ(first->name, "Corner");
  EXPECT_EQ(config.GetConfigNode<ShopNode>("shop"), first);
  EXPECT_EQ(config.GetDeserializedContainer<ShopNode>("shop"), first);

  first->price = 100;
  // Drops the last owner. The cache does not keep a node alive, so the next request reads the tree
  // again, and the 100, which was set on the object only, is gone.
  first.reset();
  EXPECT_EQ(config.GetDeserializedPropertyTree<ShopNode>("shop")->price, 7) << "nobody kept it: made again";
}

TEST_F(ConfigTest, MissingKeyGivesTheDefaultsOnce) {
  auto node = config.GetDeserializedPropertyTree<ShopNode>("absent");
  EXPECT_EQ(node->price, 5);
  EXPECT_EQ(node->name, "default");
  EXPECT_EQ(config.GetDeserializedPropertyTree<ShopNode>("absent"), node);
  // The node is still held during the second request, which therefore finds it and logs nothing
  // more.
  EXPECT_EQ(log.Count(engine::LogType::Log, "Could not find property tree data under absent. Defaulting values!"), 1);
}

TEST_F(ConfigTest, OtherTypeForACachedKeyIsAnErrorAndAFreshObject) {
  auto shop = config.GetDeserializedPropertyTree<ShopNode>("shop");
  auto other = config.GetDeserializedPropertyTree<OtherNode>("shop");
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(log.Count(engine::LogType::Error, "Requested property tree as type 'ConfigTests::OtherNode' is incompatible "
                                              "with instance cache (type 'ConfigTests::ShopNode')."),
            1);
  // The mismatch does not evict the first node: both objects stay cached under the one key, and
  // each type gets its own back.
  EXPECT_EQ(config.GetDeserializedPropertyTree<ShopNode>("shop"), shop);
  EXPECT_EQ(config.GetDeserializedPropertyTree<OtherNode>("shop"), other);
}

TEST_F(ConfigTest, FailedFillGivesTheDefaults) {
  auto node = config.GetDeserializedPropertyTree<Exploding>("other");
  // The exception does not reach the caller. It is logged with its type and text, and the node
  // returned holds the defaults.
  EXPECT_EQ(node->value, 1);
  EXPECT_TRUE(log.Contains("Error while deserializing config for key other:\nstd::runtime_error\ncannot read this\n"));
}

TEST_F(ConfigTest, NodesByRegisteredTypeName) {
  Config withLogger{GetPropertyTreeFromJson(
      R"({"Tessarin.FilteredLoggerConfigurator.LoggerConfiguratorConfigNode":{"customCategories":[{"category":"A"}]}})")};
  // Without a key argument the lookup goes by the name registered for the type, which is the
  // top-level key in this JSON.
  auto node = withLogger.GetConfigNode<FilteredLoggerConfigurator::LoggerConfiguratorConfigNode>();
  ASSERT_NE(node, nullptr);
  ASSERT_EQ(node->customCategories.size(), 1u);
  EXPECT_EQ(node->customCategories[0].category, "A");
  EXPECT_EQ(node->Key(), "Tessarin.FilteredLoggerConfigurator.LoggerConfiguratorConfigNode");

  // ShopNode has no registered name, and its Key() is no substitute, so the result is null rather
  // than a node with defaults.
  EXPECT_EQ(withLogger.GetConfigNode<ShopNode>(), nullptr);
  EXPECT_TRUE(log.Contains("Unable to retrieve config node key for config node of type 'ConfigTests::ShopNode'. "
                           "Please provide config node explicitly for this type."));
}

TEST_F(ConfigTest, PatchesReachLiveNodesOncePerPatch) {
  auto shop = config.GetDeserializedPropertyTree<ShopNode>("shop");
  auto other = config.GetDeserializedPropertyTree<ShopNode>("other");
  int raised = 0;
  auto subscription = shop->UpdatedExternally.Subscribe([&] {
    // Counted first, so the two numbers are equal only if the hook has already run for this patch.
    ++raised;
    EXPECT_EQ(shop->contentUpdates, raised) << "the content hook runs before the event";
  });
  // Touches the object only; the tree keeps "Corner", as the dump below shows.
  shop->name = "changed by code";

  // The list [9] replaces index 0 and keeps index 1, so [1,2] becomes [9,2].
  config.Update(GetPropertyTreeFromJson(R"({"shop":{"sizes":[9],"price":null}})"));
  EXPECT_EQ(GetJsonFromPropertyTree(*config.GetPropertyTree("shop")), R"({"price":null,"title":"Corner","sizes":[9,2]})");
  EXPECT_EQ(shop->sizes, (std::vector<int>{9, 2})) << "the list as the merged tree holds it";
  EXPECT_EQ(shop->price, 5) << "null: back to the default";
  EXPECT_EQ(shop->name, "changed by code") << "fields the patch does not name are left alone";
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(other->contentUpdates, 0) << "a node under an untouched key";

  // A null for the whole key touches every field, so the name set by code is lost this time.
  config.Update(GetPropertyTreeFromJson(R"({"shop":null})"));
  EXPECT_EQ(shop->sizes, std::vector<int>{}) << "the whole sub-tree gone: every field back to its default";
  EXPECT_EQ(shop->name, "default");
  EXPECT_EQ(raised, 2);

  // A node that declines updates keeps price 5 although the patch says 1, and its hook stays
  // silent.
  other->wantsUpdates = false;
  config.Update(GetPropertyTreeFromJson(R"({"other":{"price":1}})"));
  EXPECT_EQ(other->price, 5);
  EXPECT_EQ(other->contentUpdates, 0);
}

TEST_F(ConfigTest, FrameworkNodesHaveTheirDefaults) {
  // There is no tree to read from, so the values below are those the node types set themselves.
  Config empty;
  auto facade = empty.GetDeserializedPropertyTree<Tessarin::Config::ServicesFacadeConfigNode>("servicesFacade");
  EXPECT_TRUE(facade->initializeCoreAutomatically);
  EXPECT_EQ(facade->remoteConfigHandlerTypeName, "Tessarin.Initialization.PluginsRemoteConfigHandler");
  EXPECT_FALSE(facade->waitForRemoteConfig);
  EXPECT_TRUE(facade->servicesConfig.assetsServiceType.empty());
  EXPECT_TRUE(empty.GetDeserializedPropertyTree<Tessarin::Config::DiagnosticsConfig>("diagnostics")->throwExceptions);
  FilteredLoggerConfigurator::LoggerConfiguratorConfigNode logger;
  EXPECT_EQ(logger.TypeFilter(), Severity::Warning | Severity::Error);
  EXPECT_EQ(logger.devBuildFilterSettings.typeFilter, kEverySeverity);
  EXPECT_EQ(logger.OutputProviderType(), "Tessarin.FilteredLogger.EngineConsoleOutput");
  EXPECT_EQ(logger.predefinedCategories.name, "Predefined Categories");
}

}  // namespace
