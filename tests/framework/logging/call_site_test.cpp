/*
 * Checks how a call site becomes a log category. The sample functions return
 * `std::source_location::current()` from their own bodies, and the first test reduces those real
 * locations, whose signature text depends on the compiler building the test. The second feeds
 * fixed strings to the same reduction, so several spellings of lambdas and anonymous scopes are
 * covered whichever compiler is used.
 */
#include <gtest/gtest.h>

#include "framework/logging/call_site.h"

namespace CallSiteTests::Inner {

std::source_location FreeFunction() { return std::source_location::current(); }

struct Service {
  static std::source_location Method() { return std::source_location::current(); }
  static std::source_location FromLambda() {
    // The location is taken in the lambda's own body, not in FromLambda, yet the expected category
    // is the enclosing method.
    auto inner = [] { return std::source_location::current(); };
    return inner();
  }
};

template <class T>
struct Box {
  std::source_location Get() const { return std::source_location::current(); }
};

template <class T>
std::source_location Generic(T) {
  return std::source_location::current();
}

}  // namespace CallSiteTests::Inner

namespace {

using Tessarin::FilteredLogger::CategoryNameFromSignature;
using Tessarin::FilteredLogger::CategoryNameOf;

TEST(CallSiteTest, CategoriesComeFromTheCallingFunction) {
  using namespace CallSiteTests::Inner;
  EXPECT_EQ(CategoryNameOf(FreeFunction()), "CallSiteTests.Inner.FreeFunction");
  EXPECT_EQ(CategoryNameOf(Service::Method()), "CallSiteTests.Inner.Service.Method");
  EXPECT_EQ(CategoryNameOf(Service::FromLambda()), "CallSiteTests.Inner.Service.FromLambda");
  // The comma and nested brackets in the template argument must not leak into the category.
  EXPECT_EQ(CategoryNameOf(Box<std::pair<int, long>>{}.Get()), "CallSiteTests.Inner.Box.Get");
  EXPECT_EQ(CategoryNameOf(Generic(1.5)), "CallSiteTests.Inner.Generic");
}

TEST(CallSiteTest, SignaturesAreReducedToTheDottedName) {
  struct Case {
    const char* signature;
    const char* name;
  };
  // Return type, parameters, template arguments, qualifiers and lambda parts all go. `operator()`
  // stays when it is the member's own name, but is dropped behind an anonymous class, where it
  // marks a lambda. An empty signature gives an empty name.
  const Case cases[] = {
      {"void Tessarin::Config::Free()", "Tessarin.Config.Free"},
      {"static std::map<std::__cxx11::basic_string<char>, int> Tessarin::Config::ConfigTools::LoadConfig(int, "
       "std::function<void(int)>)",
       "Tessarin.Config.ConfigTools.LoadConfig"},
      {"Tessarin::Config::ConfigTools::LoadConfig(int, std::function<void(int)>)::<lambda(int)>",
       "Tessarin.Config.ConfigTools.LoadConfig"},
      {"Tessarin::Config::ConfigTools::Cn() const::<lambda()>::<lambda()>", "Tessarin.Config.ConfigTools.Cn"},
      {"auto Tessarin::Config::ConfigTools::Cn()::(anonymous class)::operator()() const", "Tessarin.Config.ConfigTools.Cn"},
      {"const char* Tessarin::Config::ConfigTools::Cn() const", "Tessarin.Config.ConfigTools.Cn"},
      {"Tessarin::Config::ConfigTools::ConfigTools()", "Tessarin.Config.ConfigTools.ConfigTools"},
      {"void Tessarin::Config::ConfigTools::operator()() const", "Tessarin.Config.ConfigTools.operator()"},
      {"static void Tessarin::Config::Tmpl<T, N>::Go(U) [with U = int; T = std::map<int, int>; int N = 3]",
       "Tessarin.Config.Tmpl.Go"},
      {"void Tessarin::Config::{anonymous}::Anon()", "Tessarin.Config.Anon"},
      {"void Global()", "Global"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CategoryNameFromSignature(c.signature), c.name) << c.signature;
}

}  // namespace
