/*
 * Tests the bridge that resolves Java classes, members and overloads by name and signature, using
 * three small classes registered in the runtime. Calls go through JavaClass and JavaObject
 * handles; the runtime picks the member from the argument and result types, runs its C++ body and
 * records the call. Tests compare the returned value with that record, and check that lookup
 * failures surface as JavaException and misuse of handles or values as JavaBridgeError. The
 * runtime is shared, so the fixture registers its classes for each test and removes them, with the
 * recorded calls and scripted throws, afterwards.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/android/bridge/android_bundle.h"
#include "platform/android/bridge/java_bridge.h"
#include "platform/android/bridge/java_list.h"
#include "platform/android/bridge/java_runtime.h"
#include "platform/android/bridge/java_signature.h"
#include "tests/platform/android/recording_proxy.h"

using namespace platform::android;

namespace {

constexpr const char* kOverloads = "test.Overloads";
constexpr const char* kCounter = "test.Counter";
constexpr const char* kListener = "test.Listener";

// State behind a test.Counter handle. The value is atomic because the concurrency test adds to it
// from several threads at once.
class Counter final : public JavaInstance {
 public:
  explicit Counter(std::int32_t start) : JavaInstance(kCounter), value(start) {}
  std::atomic<std::int32_t> value;
};

// Test classes: overloads that answer with what they received, and a counter object.
class JavaBridgeTest : public ::testing::Test {
 protected:
  JavaBridgeTest() {
    JavaClassDefinition overloads(kOverloads);
    // One body serves all these parameter lists, so the recorded signature tells which overload
    // was chosen and the returned text tells what arrived.
    for (const char* parameters : {"I", "J", "F", "D", "Z", "Ljava/lang/String;", "Ljava/lang/Object;",
                                   "Landroid/os/Bundle;", "Ljava/lang/String;I", "[Ljava/lang/String;", "[I",
                                   "Ltest/Listener;"}) {
      overloads.AddStaticMethod("describe", std::string("(") + parameters + ")Ljava/lang/String;",
                                [](const JavaArgs& args) {
                                  std::string text;
                                  // Joins the arguments with a space between them: "a" and 2
                                  // become "a" 2, with the quotes coming from ToString.
                                  for (const JavaValue& a : args) text += (text.empty() ? "" : " ") + a.ToString();
                                  return JavaValue::String(text);
                                });
    }
    // Returns a null string, which callers can read as an optional but not as a plain string.
    overloads.AddStaticMethod("nothing", "()Ljava/lang/String;", [](const JavaArgs&) {
      return JavaValue::String(std::nullopt);
    });
    overloads.AddStaticMethod("callBack", "(Ltest/Listener;)V", [](const JavaArgs& args) {
      // Calls the listener from another thread, as Java callbacks may come, but joins it, so the
      // callback is complete when callBack returns. The cast is unchecked and relies on the
      // argument being a proxy.
      std::thread([listener = args[0]] {
        std::static_pointer_cast<ProxyInstance>(listener.instance())->proxy()->Invoke("Done", {JavaValue::Int(7)});
      }).join();
      return JavaValue();
    });
    overloads.AddStaticField("NAME", "Ljava/lang/String;", [] { return JavaValue::String("overloads"); });

    JavaClassDefinition counter(kCounter);
    counter.AddConstructor("(I)V", [](const JavaArgs& args) { return std::make_shared<Counter>(args[0].intValue()); })
        .AddMethodOf<Counter>("add", "(I)I",
                              [](Counter& self, const JavaArgs& args) {
                                // Returns the new value: adding 2 to a counter made with 40 gives
                                // 42.
                                return JavaValue::Int(self.value += args[0].intValue());
                              })
        .AddFieldOf<Counter>("value", "I", [](Counter& self) { return JavaValue::Int(self.value); });

    runtime.Register(JavaClassDefinition::Interface(kListener));
    runtime.Register(std::move(overloads));
    runtime.Register(std::move(counter));
    // Starts from an empty record, because tests check exact call counts and positions.
    runtime.ClearCalls();
    runtime.ClearScriptedThrows();
  }

  ~JavaBridgeTest() override {
    // Takes the names out of the shared runtime so the next test can register them anew.
    for (const char* name : {kOverloads, kCounter, kListener}) runtime.Unregister(name);
    runtime.ClearScriptedThrows();
    runtime.ClearCalls();
  }

  std::string LastSignature() const { return runtime.calls().back().signature; }

  // A reference to the one runtime the bridge handles also use, not a runtime of its own.
  JavaRuntime& runtime = JavaRuntime::Get();
};

// Runs one case per kind of argument and checks both the overload chosen and the value that
// reached it. Types must fit exactly: 7 goes to I, a 64-bit 7 to J, 1.5f to F and 1.5 to D.
TEST_F(JavaBridgeTest, StaticCallsChooseTheOverloadByTheArgumentsJavaTypes) {
  JavaClass overloads(kOverloads);
  JavaObject bundle = JavaObject::Create(kBundleClass);
  auto listener = std::make_shared<android_testing::RecordingProxy>(kListener);
  struct Case {
    std::function<std::string()> call;
    std::string signature;
    std::string received;
  };
  // The object cases compare just the leading class name of the text, so whatever ToString adds
  // after it does not matter.
  const std::vector<Case> cases = {
      {[&] { return overloads.CallStatic<std::string>("describe", 7); }, "(I)Ljava/lang/String;", "7"},
      {[&] { return overloads.CallStatic<std::string>("describe", std::int64_t{7}); }, "(J)Ljava/lang/String;", "7L"},
      {[&] { return overloads.CallStatic<std::string>("describe", 1.5f); }, "(F)Ljava/lang/String;", "1.5f"},
      {[&] { return overloads.CallStatic<std::string>("describe", 1.5); }, "(D)Ljava/lang/String;", "1.5"},
      {[&] { return overloads.CallStatic<std::string>("describe", true); }, "(Z)Ljava/lang/String;", "true"},
      {[&] { return overloads.CallStatic<std::string>("describe", "text"); }, "(Ljava/lang/String;)Ljava/lang/String;",
       "\"text\""},
      {[&] { return overloads.CallStatic<std::string>("describe", std::optional<std::string>{}); },
       "(Ljava/lang/String;)Ljava/lang/String;", "null"},
      {[&] { return overloads.CallStatic<std::string>("describe", std::string("a"), 2); },
       "(Ljava/lang/String;I)Ljava/lang/String;", "\"a\" 2"},
      {[&] { return overloads.CallStatic<std::string>("describe", std::vector<std::string>{"x", "y"}); },
       "([Ljava/lang/String;)Ljava/lang/String;", "[\"x\", \"y\"]"},
      {[&] { return overloads.CallStatic<std::string>("describe", std::vector<int>{}); }, "([I)Ljava/lang/String;",
       "[]"},
      // A null object handle is a null Object.
      {[&] { return overloads.CallStatic<std::string>("describe", JavaObject()); },
       "(Ljava/lang/Object;)Ljava/lang/String;", "null"},
      // An exact class wins; another object goes to the Object overload; a proxy to its interface.
      {[&] { return overloads.CallStatic<std::string>("describe", bundle).substr(0, 17); },
       "(Landroid/os/Bundle;)Ljava/lang/String;", "android.os.Bundle"},
      {[&] { return overloads.CallStatic<std::string>("describe", JavaObject::Create(kCounter, 1)).substr(0, 12); },
       "(Ljava/lang/Object;)Ljava/lang/String;", "test.Counter"},
      {[&] { return overloads.CallStatic<std::string>("describe", listener).substr(0, 13); },
       "(Ltest/Listener;)Ljava/lang/String;", "test.Listener"},
      // A named signature picks the overload the arguments alone would not.
      {[&] {
         return overloads.CallStatic<std::string>(JavaMethod("describe", "(Ljava/lang/Object;)Ljava/lang/String;"), "s");
       },
       "(Ljava/lang/Object;)Ljava/lang/String;", "\"s\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.call(), c.received) << c.signature;
    // Checked right after the call, since it looks at the latest recorded call.
    EXPECT_EQ(LastSignature(), c.signature);
  }
  // This is the last case, where the named signature sent a string to the Object overload.
  const JavaCall last = runtime.calls().back();
  EXPECT_EQ(last.kind, JavaCall::Kind::Static);
  EXPECT_EQ(last.className, kOverloads);
  EXPECT_EQ(last.member, "describe");
  EXPECT_EQ(last.arguments, JavaArgs{JavaValue::String("s")});
  EXPECT_EQ(last.thread, std::this_thread::get_id());
}

// Follows one object from constructor to field read and checks that each step is recorded with its
// own kind.
TEST_F(JavaBridgeTest, ObjectsAreConstructedCalledAndReadThroughTheirClass) {
  JavaObject counter = JavaClass(kCounter).Create(40);
  EXPECT_EQ(counter.className(), kCounter);
  EXPECT_EQ(counter.Call<int>("add", 2), 42);
  EXPECT_EQ(counter.GetField<int>("value"), 42);
  EXPECT_EQ(JavaClass(kOverloads).GetStaticField<std::string>("NAME"), "overloads");

  const std::vector<JavaCall> calls = runtime.calls();
  // Four records for four operations: creating a JavaClass handle adds none. Fatal, because the
  // lines below index into the list.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].kind, JavaCall::Kind::Constructor);
  EXPECT_EQ(calls[0].signature, "(I)V");
  EXPECT_EQ(calls[1].kind, JavaCall::Kind::Instance);
  EXPECT_EQ(calls[1].signature, "(I)I");
  EXPECT_EQ(calls[2].kind, JavaCall::Kind::Field);
  EXPECT_EQ(calls[2].signature, "I");
  EXPECT_EQ(calls[3].kind, JavaCall::Kind::StaticField);
  EXPECT_EQ(calls[3].member, "NAME");
}

TEST_F(JavaBridgeTest, MissingClassesMembersAndMismatchedResultsAreJavaErrors) {
  // Checks the exception's class and a part of its message, so the error also has to name what was
  // looked for.
  const auto expectJava = [](const std::function<void()>& call, const std::string& javaClass,
                             const std::string& fragment) {
    try {
      call();
      ADD_FAILURE() << "no exception, expected " << javaClass;
    } catch (const JavaException& e) {
      EXPECT_EQ(e.javaClassName(), javaClass);
      EXPECT_NE(e.javaMessage().find(fragment), std::string::npos) << e.javaMessage();
    }
  };
  JavaClass overloads(kOverloads);
  // The handle's constructor already fails for an unknown class; no call is needed.
  expectJava([] { JavaClass("com.example.Missing"); }, kClassNotFoundException, "com.example.Missing");
  expectJava([&] { overloads.CallStatic<std::string>("describe", 1, 2); }, kNoSuchMethodError,
             "static test.Overloads.describe(II)Ljava/lang/String;");
  // The result type belongs to the lookup. describe(I) exists, but only with a String result, so
  // asking for an int finds nothing.
  expectJava([&] { overloads.CallStatic<int>("describe", 1); }, kNoSuchMethodError, "describe(I)I");
  expectJava([&] { overloads.GetStaticField<int>("NAME"); }, kNoSuchFieldError, "NAME");
  // The counter's constructor takes an int, and <init> is the name the JVM gives constructors.
  expectJava([&] { JavaObject::Create(kCounter, "one"); }, kNoSuchMethodError, "<init>");
  // Nothing that failed to resolve reached the Java side.
  EXPECT_TRUE(runtime.calls().empty());
}

// The same null result is accepted or refused depending on the type the caller asks for.
TEST_F(JavaBridgeTest, NullResultsReadAsOptionalOrAreRefused) {
  JavaClass overloads(kOverloads);
  EXPECT_EQ(overloads.CallStatic<std::optional<std::string>>("nothing"), std::nullopt);
  EXPECT_THROW(overloads.CallStatic<std::string>("nothing"), JavaBridgeError);
  // A String result is not an object handle.
  EXPECT_THROW(overloads.CallStatic<JavaObject>("describe", 1), JavaBridgeError);
}

// Copies of a handle share one release: disposing the original disposes the copy, and disposing
// twice does nothing more.
TEST_F(JavaBridgeTest, DisposedHandlesRefuseEveryUseAndShareTheirRelease) {
  JavaObject counter = JavaObject::Create(kCounter, 1);
  JavaObject copy = counter;
  counter.Dispose();
  counter.Dispose();
  EXPECT_TRUE(copy.isDisposed());
  EXPECT_FALSE(static_cast<bool>(copy));
  EXPECT_THROW(copy.Call<int>("add", 1), JavaBridgeError);
  EXPECT_THROW(copy.GetField<int>("value"), JavaBridgeError);
  // A disposed handle is refused as an argument too, not just as the target of a call.
  EXPECT_THROW(JavaClass(kOverloads).CallStatic<std::string>("describe", copy), JavaBridgeError);

  JavaClass overloads(kOverloads);
  // Class handles follow the same rule: a copy shares the release, while a handle created
  // separately by name does not.
  JavaClass sameHandle = overloads;
  overloads.Dispose();
  EXPECT_THROW(sameHandle.CallStatic<std::string>("describe", 1), JavaBridgeError);
  EXPECT_THROW(sameHandle.GetStaticField<std::string>("NAME"), JavaBridgeError);
  // Another handle to the class is unaffected.
  EXPECT_EQ(JavaClass(kOverloads).CallStatic<std::string>("describe", 1), "1");

  // A default handle is null without having been disposed, and calls on it are refused as well.
  JavaObject null;
  EXPECT_TRUE(null.isNull());
  EXPECT_THROW(null.Call<int>("add", 1), JavaBridgeError);
}

TEST_F(JavaBridgeTest, ScriptedJavaExceptionsSurfaceWithClassAndMessageAfterTheSkippedCalls) {
  // The last two numbers mean two throws after one skipped call. The first add passes, the next
  // two throw and the fourth passes again.
  runtime.ThrowOnCall(kCounter, "add", "java.lang.IllegalStateException", "counter broken", 2, 1);
  JavaObject counter = JavaObject::Create(kCounter, 0);
  EXPECT_EQ(counter.Call<int>("add", 1), 1);
  for (int i = 0; i < 2; ++i) {
    try {
      counter.Call<int>("add", 1);
      ADD_FAILURE() << "call " << i << " went through";
    } catch (const JavaException& e) {
      EXPECT_EQ(e.javaClassName(), "java.lang.IllegalStateException");
      EXPECT_EQ(e.javaMessage(), "counter broken");
      EXPECT_STREQ(e.what(), "java.lang.IllegalStateException: counter broken");
    }
  }
  // The counter goes from 1 to 2, which shows that the two failing calls added nothing.
  EXPECT_EQ(counter.Call<int>("add", 1), 2);
  // Calls that threw are recorded too; their bodies did not run.
  EXPECT_EQ(runtime.calls().size(), 5u);
}

// Stores one key of each type and reads it back, then covers missing keys, keys of another type
// and replaced keys.
TEST_F(JavaBridgeTest, BundleKeepsEachValueWithItsType) {
  JavaObject bundle = JavaObject::Create(kBundleClass);
  bundle.Call("putString", "s", "text");
  bundle.Call("putString", "null", std::optional<std::string>{});
  bundle.Call("putInt", "i", 7);
  // The value does not fit in 32 bits, so a loss on the way through an int would show.
  bundle.Call("putLong", "l", std::int64_t{1} << 40);
  bundle.Call("putFloat", "f", 0.25f);
  bundle.Call("putDouble", "d", 2.5);
  bundle.Call("putBoolean", "b", true);
  EXPECT_EQ(bundle.Call<std::string>("getString", "s"), "text");
  EXPECT_EQ(bundle.Call<std::optional<std::string>>("getString", "null"), std::nullopt);
  EXPECT_EQ(bundle.Call<int>("getInt", "i"), 7);
  EXPECT_EQ(bundle.Call<std::int64_t>("getLong", "l"), std::int64_t{1} << 40);
  EXPECT_EQ(bundle.Call<float>("getFloat", "f"), 0.25f);
  EXPECT_EQ(bundle.Call<double>("getDouble", "d"), 2.5);
  EXPECT_TRUE(bundle.Call<bool>("getBoolean", "b"));
  // The key holding a null string counts as an entry, which makes seven.
  EXPECT_EQ(bundle.Call<int>("size"), 7);
  EXPECT_TRUE(bundle.Call<bool>("containsKey", "null"));
  // Missing keys and keys of another type read as the type's default.
  EXPECT_EQ(bundle.Call<int>("getInt", "missing"), 0);
  EXPECT_EQ(bundle.Call<int>("getInt", "l"), 0);
  EXPECT_EQ(bundle.Call<std::optional<std::string>>("getString", "i"), std::nullopt);
  // A put of the same key replaces value and type.
  bundle.Call("putInt", "s", 3);
  EXPECT_EQ(bundle.Call<int>("getInt", "s"), 3);
  // Looks at the C++ object behind the handle to see the stored types. This is not a Java call and
  // is not recorded, so the last signature below is still that of getInt.
  const auto entries = std::dynamic_pointer_cast<AndroidBundle>(bundle.instance())->entries();
  EXPECT_EQ(entries.at("s"), JavaValue::Int(3));
  EXPECT_EQ(entries.at("b"), JavaValue::Boolean(true));
  EXPECT_EQ(LastSignature(), "(Ljava/lang/String;)I");
}

TEST_F(JavaBridgeTest, ListReadsItsElementsAndReportsBadIndexesAndScriptedFailures) {
  // Wraps an existing C++ list in a handle without going through a Java constructor.
  JavaObject list(std::make_shared<JavaArrayList>(std::vector<JavaValue>{JavaValue::String("a"), JavaValue::Int(2)}));
  EXPECT_EQ(list.Call<int>("size"), 2);
  EXPECT_EQ(list.Call<std::string>("get", 0), "a");
  EXPECT_EQ(list.Call<JavaValue>("get", 1), JavaValue::Int(2));
  // The two indexes just outside the valid range of 0 to 1.
  for (int index : {-1, 2}) {
    try {
      list.Call<JavaValue>("get", index);
      ADD_FAILURE() << index;
    } catch (const JavaException& e) {
      EXPECT_EQ(e.javaClassName(), "java.lang.IndexOutOfBoundsException");
    }
  }
  // Without the two numbers the throw hits the next call and is used up by it: the first get fails
  // and the second works.
  runtime.ThrowOnCall(kArrayListClass, "get", "java.util.ConcurrentModificationException", "changed");
  EXPECT_THROW(list.Call<JavaValue>("get", 0), JavaException);
  EXPECT_EQ(list.Call<std::string>("get", 0), "a");
  // Assignability goes one way: an ArrayList may be passed where a List is expected, not the
  // reverse.
  EXPECT_TRUE(runtime.IsAssignable("Ljava/util/ArrayList;", "Ljava/util/List;"));
  EXPECT_FALSE(runtime.IsAssignable("Ljava/util/List;", "Ljava/util/ArrayList;"));
}

// Sends a proxy through a Java call and checks that it is invoked with the right name and
// arguments on the thread that made the callback.
TEST_F(JavaBridgeTest, ProxyIsCalledByNameOnTheJavaThreadAndRefusesUnknownMethods) {
  auto listener = std::make_shared<android_testing::RecordingProxy>(kListener);
  JavaClass(kOverloads).CallStatic("callBack", listener);
  const auto received = listener->received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "Done");
  EXPECT_EQ(received[0].args, JavaArgs{JavaValue::Int(7)});
  EXPECT_NE(received[0].thread, std::this_thread::get_id());

  // A proxy with no methods of its own, so an unknown name must raise the Java error rather than
  // be ignored.
  JavaProxy plain(kListener);
  try {
    plain.Invoke("Missing", {});
    ADD_FAILURE();
  } catch (const JavaException& e) {
    EXPECT_EQ(e.javaClassName(), kNoSuchMethodError);
    EXPECT_NE(e.javaMessage().find("test.Listener.Missing"), std::string::npos);
  }
}

// Values are not converted between kinds: a long holding 1 is refused as an int, and an array
// rejects an element that is not of its declared type.
TEST_F(JavaBridgeTest, ValuesReadAsAnotherKindAreRefused) {
  EXPECT_THROW(JavaValue::Int(1).As<bool>(), JavaBridgeError);
  EXPECT_THROW(JavaValue::String("1").As<int>(), JavaBridgeError);
  EXPECT_THROW(JavaValue::Long(1).As<int>(), JavaBridgeError);
  EXPECT_THROW(JavaValue::Array("I", {JavaValue::Long(1)}), JavaBridgeError);
  EXPECT_EQ(JavaValue::Array("I", {JavaValue::Int(1)}).As<std::vector<int>>(), std::vector<int>{1});
  // Two malformed signatures: a parameter list that is not closed, and a class name without its
  // closing semicolon.
  EXPECT_THROW(ParseMethodSignature("(I"), JavaBridgeError);
  EXPECT_THROW(ParseMethodSignature("(Lfoo)V"), JavaBridgeError);
  // Array brackets stay with their element type, so the text splits into three parameters.
  EXPECT_EQ(ParseMethodSignature("([[Ljava/lang/String;JZ)[I").parameters,
            (std::vector<std::string>{"[[Ljava/lang/String;", "J", "Z"}));
}

// Uses a shared counter, a shared bundle and the overload lookup from eight threads, so lost
// updates or lost records would change the totals.
TEST_F(JavaBridgeTest, ConcurrentCallsFromManyThreadsAreAllServedAndRecorded) {
  constexpr int kThreads = 8, kCalls = 200;
  JavaObject counter = JavaObject::Create(kCounter, 0);
  JavaObject bundle = JavaObject::Create(kBundleClass);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The thread number is captured by value because the loop changes it while the threads run;
    // what is captured by reference lives until the joins below.
    threads.emplace_back([&, t] {
      JavaClass overloads(kOverloads);
      for (int i = 0; i < kCalls; ++i) {
        counter.Call<int>("add", 1);
        bundle.Call("putInt", "key" + std::to_string(t), i);
        EXPECT_EQ(overloads.CallStatic<std::string>("describe", i), std::to_string(i));
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(counter.GetField<int>("value"), kThreads * kCalls);
  EXPECT_EQ(bundle.Call<int>("size"), kThreads);
  // Each thread writes its own key 200 times with rising values, so the last one left is 199.
  EXPECT_EQ(bundle.Call<int>("getInt", "key3"), kCalls - 1);
  // Two constructions, three calls in each of the 1600 rounds and the three reads just above: 2 +
  // 4800 + 3 = 4805.
  EXPECT_EQ(runtime.calls().size(), 2u + 3u * kThreads * kCalls + 3u);
}

}  // namespace
