/*
 * Tests a registry that stands in for runtime reflection: types are registered with names, bases
 * and service attributes, then looked up, compared and instantiated by name. The fixture fills a
 * private registry with small sample types and installs it as the one ReflectionUtility consults,
 * putting the earlier one back afterwards. Registration order matters throughout, since bases must
 * be known before the types that name them and listings follow the same order. The last two tests
 * use no fixture and cover name stripping and the default registry.
 */
#include <gtest/gtest.h>

#include "framework/core/property_tree.h"
#include "framework/framework_types.h"
#include "framework/logging/logger_output_config.h"
#include "framework/utility/reflection_utility.h"
#include "framework/utility/type_registry.h"
#include "tests/framework/framework_fixture.h"

namespace RegistryTests {
struct IService {
  virtual ~IService() = default;
  virtual std::string Name() const = 0;
};
// A second, unrelated base. Its non-zero field lets a test notice a pointer that was cast without
// the right offset.
struct IOther {
  virtual ~IOther() = default;
  int other = 7;
};
struct BaseService : IService {
  std::string Name() const override { return "base"; }
};
// Leaves both Name and Start pure, so it derives from the interface but cannot be instantiated.
struct AbstractService : IService {
  virtual void Start() = 0;
};
// IOther comes second in the base list, so its part does not share the address of the whole
// object, and a conversion to it has to move the pointer.
struct Multi : BaseService, IOther {
  std::string Name() const override { return "multi"; }
};
// Declaring a constructor with a parameter removes the implicit default one, so creation by name
// has nothing to call.
struct NoDefault : IService {
  explicit NoDefault(int) {}
  std::string Name() const override { return "no default"; }
};
struct Item {};
template <class T>
struct Box {};
}  // namespace RegistryTests

namespace {

using namespace Tessarin;
using Tessarin::Utility::ReflectionUtility;
using namespace RegistryTests;

// Gives each test a fresh registry, so registrations made by one test, including the deliberately
// wrong ones, cannot reach another.
class TypeRegistryTest : public framework_testing::FrameworkTest {
 protected:
  TypeRegistryTest() : registry(std::make_shared<TypeRegistry>()) {
    registry->Register<IService>("RegistryTests.IService").Interface();
    registry->Register<IOther>("RegistryTests.IOther").Interface();
    // The interfaces are registered above because Bases looks them up at once and throws when a
    // base is unknown. The two former names are aliases that must lead to the same entry.
    registry->Register<BaseService>("RegistryTests.BaseService")
        .Bases<IService>()
        .FormerlyKnownAs("RegistryTests.Old.BaseService")
        .FormerlyKnownAs("RegistryTests.OlderService");
    registry->Register<AbstractService>("RegistryTests.AbstractService").Bases<IService>();
    // Carries all the service attributes under test. One of the services to follow,
    // "RegistryTests.Missing", is deliberately not registered, which shows that these references
    // are stored as plain names and need no existing type.
    registry->Register<Multi>("RegistryTests.Multi")
        .Bases<BaseService, IOther>()
        .ServiceTypeKey("servicesFacade/servicesConfig/multiType", "RegistryTests.BaseService")
        .ServiceInitializationConfiguration(true)
        .RequiredServices<IService>()
        .InitializeAfterServices({"RegistryTests.IOther", "RegistryTests.Missing"});
    registry->Register<NoDefault>("RegistryTests.NoDefault").Bases<IService>().Obsolete();
    registry->Register<Item>("RegistryTests.Item");
    // The registered name of a closed generic type carries the arity after the backtick and its
    // argument in double brackets. The other spellings tested below must be brought to this entry.
    registry->Register<Box<Item>>("RegistryTests.Box`1[[RegistryTests.Item]]");
    // UseRegistry hands back the registry it replaces. Keeping it lets the destructor restore it,
    // so that tests relying on the default registry still find it.
    previous = ReflectionUtility::UseRegistry(registry);
  }
  ~TypeRegistryTest() override { ReflectionUtility::UseRegistry(previous); }

  const TypeInfo& Type(const char* name) {
    const TypeInfo* type = registry->Find(name);
    EXPECT_NE(type, nullptr) << name;
    return *type;
  }

  std::shared_ptr<TypeRegistry> registry;
  std::shared_ptr<TypeRegistry> previous;
};

TEST_F(TypeRegistryTest, FindsTypesByCurrentFormerAndAssemblyQualifiedNames) {
  const TypeInfo* base = registry->Find<BaseService>();
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->name(), "BaseService");
  EXPECT_EQ(base->namespaceName(), "RegistryTests");
  // Current name, both former names and an assembly-qualified form must give the same pointer, not
  // merely an equal description.
  for (const char* name : {"RegistryTests.BaseService", "RegistryTests.Old.BaseService", "RegistryTests.OlderService",
                           "RegistryTests.BaseService, Game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null"}) {
    EXPECT_EQ(ReflectionUtility::GetType(name), base) << name;
  }
  EXPECT_EQ(ReflectionUtility::GetType("RegistryTests.Nothing"), nullptr);
  // The argument is seen through an IService reference, yet the lookup follows the dynamic type of
  // the object and finds Multi.
  EXPECT_EQ(registry->FindRuntimeType(static_cast<const IService&>(Multi())), registry->Find<Multi>());
}

TEST_F(TypeRegistryTest, AssignabilityFollowsTheBaseGraph) {
  struct Case {
    const char* target;
    const char* source;
    bool assignable;
  };
  const Case cases[] = {
      {"RegistryTests.IService", "RegistryTests.Multi", true},    {"RegistryTests.IOther", "RegistryTests.Multi", true},
      {"RegistryTests.BaseService", "RegistryTests.Multi", true}, {"RegistryTests.Multi", "RegistryTests.Multi", true},
      {"RegistryTests.Multi", "RegistryTests.IService", false},   {"RegistryTests.IOther", "RegistryTests.BaseService", false},
  };
  // Reads as "target can hold source". Multi reaches IService only through BaseService, so the
  // first row needs the base graph to be followed over more than one step.
  for (const Case& c : cases) {
    EXPECT_EQ(Type(c.target).IsAssignableFrom(Type(c.source)), c.assignable) << c.target << " <- " << c.source;
  }
}

TEST_F(TypeRegistryTest, InheritingTypesComeInRegistrationOrderByKind) {
  // Collects short names so that both the selection and its order can be compared in one go.
  auto names = [&](bool includeAbstract, bool includeInterfaces) {
    std::vector<std::string> found;
    for (const TypeInfo* type : ReflectionUtility::GetInheritingTypes(Type("RegistryTests.IService"), includeAbstract,
                                                                      includeInterfaces)) {
      found.push_back(type->name());
    }
    return found;
  };
  EXPECT_EQ(names(false, false), (std::vector<std::string>{"BaseService", "Multi", "NoDefault"}));
  // AbstractService appears between BaseService and Multi, its place in the fixture's
  // registrations, not at the end. IService itself stays out while interfaces are excluded.
  EXPECT_EQ(names(true, false), (std::vector<std::string>{"BaseService", "AbstractService", "Multi", "NoDefault"}));
  // Called without flags, the typed form still finds Multi, which lists IOther as its second base.
  EXPECT_EQ(ReflectionUtility::GetInheritingTypes<IOther>(), (std::vector<const TypeInfo*>{registry->Find<Multi>()}));
}

TEST_F(TypeRegistryTest, CreatesInstancesSeenAsAnyOfTheirBases) {
  auto other = ReflectionUtility::CreateInstance<IOther>("RegistryTests.Multi");
  ASSERT_NE(other, nullptr);
  // Reading 7 proves that the pointer really addresses the IOther part. A plain reinterpretation
  // of the Multi address would read other memory.
  EXPECT_EQ(other->other, 7) << "the pointer is adjusted to the IOther part";
  EXPECT_EQ(dynamic_cast<Multi*>(other.get())->Name(), "multi");
  // Creation accepts a former name as well, so stored names stay usable after a type is renamed.
  auto service = ReflectionUtility::CreateInstance<IService>("RegistryTests.OlderService");
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(service->Name(), "base");

  // BaseService can be created, but the requested base does not match, so the result is null
  // instead of a wrongly typed pointer. The cases after it return null because there is nothing to
  // construct.
  EXPECT_EQ(ReflectionUtility::CreateInstance<IOther>("RegistryTests.BaseService"), nullptr) << "not an IOther";
  EXPECT_EQ(ReflectionUtility::CreateInstance("RegistryTests.IService"), nullptr) << "an interface";
  EXPECT_EQ(ReflectionUtility::CreateInstance("RegistryTests.AbstractService"), nullptr);
  EXPECT_EQ(ReflectionUtility::CreateInstance("RegistryTests.NoDefault"), nullptr) << "no parameterless constructor";
  EXPECT_TRUE(Type("RegistryTests.NoDefault").isObsolete());
}

TEST_F(TypeRegistryTest, KeepsServiceAttributesByName) {
  const ServiceAttributes& service = Type("RegistryTests.Multi").service();
  ASSERT_TRUE(service.typeKey);
  EXPECT_EQ(service.typeKey->typeKey, "servicesFacade/servicesConfig/multiType");
  EXPECT_EQ(service.typeKey->defaultType, "RegistryTests.BaseService");
  EXPECT_EQ(service.failCoreInitializationOnServiceInitializationFail, true);
  // The required service was given as a C++ type and is kept as its registered name, the same form
  // as the names passed as text.
  EXPECT_EQ(service.requiredServices, (std::vector<std::string>{"RegistryTests.IService"}));
  EXPECT_EQ(service.initializeAfterServices, (std::vector<std::string>{"RegistryTests.IOther", "RegistryTests.Missing"}));
  EXPECT_FALSE(service.requiredModules);
  // BaseService was registered without the setting, so it reads as false here, in contrast to the
  // explicit true on Multi.
  EXPECT_FALSE(Type("RegistryTests.BaseService").service().failCoreInitializationOnServiceInitializationFail);
}

TEST_F(TypeRegistryTest, GenericNamesResolveTheirArguments) {
  const TypeInfo* box = registry->Find<Box<Item>>();
  // Arguments may come in double brackets, in single brackets, or with assembly details inside the
  // inner brackets. All three resolve to the one registered entry.
  for (const char* name : {"RegistryTests.Box`1[[RegistryTests.Item]]", "RegistryTests.Box`1[RegistryTests.Item]",
                           "RegistryTests.Box`1[[RegistryTests.Item, Game, Version=1.0.0.0, Culture=neutral, "
                           "PublicKeyToken=null]]"}) {
    EXPECT_EQ(ReflectionUtility::GetType(name), box) << name;
  }
  // The arity says two arguments while one is passed, so the lookup gives null and logs. The
  // logged argument text has lost the outer pair of brackets and keeps the inner pair.
  EXPECT_EQ(ReflectionUtility::GetType("RegistryTests.Box`2[[RegistryTests.Item]]"), nullptr);
  EXPECT_TRUE(log.Contains("Invalid generic arguments format for type 'RegistryTests.Box`2'. Passed arguments string "
                           "was: '[RegistryTests.Item]'"));
  // Here the shape is valid, with one argument for an arity of one, but the argument itself is
  // unknown, and the message names that argument and not the whole type.
  EXPECT_EQ(ReflectionUtility::GetType("RegistryTests.Box`1[[Nope]]"), nullptr);
  EXPECT_TRUE(log.Contains("Unknown type 'Nope' while resolving generic type."));
}

TEST_F(TypeRegistryTest, RegistrationMistakesAreProgrammingErrors) {
  // First the same C++ type under a second name, then a new C++ type under a name already taken.
  // Both directions of the mapping must stay unique.
  EXPECT_THROW(registry->Register<Item>("RegistryTests.ItemAgain"), std::logic_error);
  EXPECT_THROW(registry->Register<Box<int>>("RegistryTests.Item"), std::logic_error);
  // An empty registry is needed because the fixture's own already knows IService, and there the
  // Bases call would succeed.
  TypeRegistry fresh;
  EXPECT_THROW(fresh.Register<BaseService>("RegistryTests.BaseService").Bases<IService>(), std::logic_error)
      << "a base registered after the type";
}

TEST(ReflectionUtilityTest, StripsVersionCultureAndKeyFromQualifiedNames) {
  struct Case {
    const char* name;
    const char* stripped;
  };
  // In the second row the details are removed at both levels: inside the brackets for Ns.Item and
  // after them for Ns.Box. The assembly name stays in both places, and a name without an assembly
  // passes unchanged.
  const Case cases[] = {
      {"Ns.Type, Asm, Version=1.2.3.4, Culture=neutral, PublicKeyToken=abc", "Ns.Type, Asm"},
      {"Ns.Box`1[[Ns.Item, Asm, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null]], Asm, Version=2.0.0.0",
       "Ns.Box`1[[Ns.Item, Asm]], Asm"},
      {"Ns.Plain", "Ns.Plain"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReflectionUtility::StripAssemblyFullyQualifiedTypeName(c.name), c.stripped);
}

TEST(ReflectionUtilityTest, DefaultRegistryHoldsTheFrameworkTypes) {
  const TypeInfo* tree = ReflectionUtility::GetType("Tessarin.Data.Container");
  ASSERT_NE(tree, nullptr);
  // Both names asked for differ from the full name reported, so each is resolved as an alias of
  // the one entry.
  EXPECT_EQ(tree->fullName(), "Tessarin.PropertyTree");
  EXPECT_EQ(ReflectionUtility::GetType("Tessarin.Data.PropertyTree"), tree);
  const auto loaders = ReflectionUtility::GetInheritingTypes<FilteredLogger::ILoggerOutputConfigLoader>();
  // The size is asserted before indexing, as an empty list would make the next line read out of
  // bounds.
  ASSERT_EQ(loaders.size(), 1u);
  EXPECT_EQ(loaders[0]->fullName(), "Tessarin.FilteredLoggerConfigurator.LoggerConfiguratorLoader");
}

}  // namespace
