/*
 * Keeps the registered Java classes and carries out calls, constructions and field reads on them.
 * An access normally finds the class, resolves the member, passes through Enter, which records it
 * and may throw a scripted exception, and then runs the C++ body. One lock guards the class map
 * and another the call record and scripted throws. Neither is held while a body runs, so a body
 * may call back into the runtime.
 */
#include "platform/android/bridge/java_runtime.h"

#include <algorithm>
#include <set>

#include "platform/android/bridge/android_bundle.h"
#include "platform/android/bridge/java_exception.h"
#include "platform/android/bridge/java_lang_classes.h"
#include "platform/android/bridge/java_list.h"
#include "platform/android/bridge/java_proxy.h"
#include "platform/android/bridge/java_signature.h"

namespace platform::android {

namespace {

constexpr std::string_view kObjectDescriptor = "Ljava/lang/Object;";

// Writes the arguments' own types as a signature, for error messages and for the record of proxy
// calls, which have no declared one.
std::string ArgumentSignature(const JavaArgs& args, std::string_view returnType) {
  std::vector<std::string> descriptors;
  for (const JavaValue& a : args) descriptors.push_back(a.descriptor());
  return JoinMethodSignature(descriptors, returnType.empty() ? "?" : returnType);
}

}  // namespace

JavaRuntime& JavaRuntime::Get() {
  static JavaRuntime runtime;
  return runtime;
}

// Runs while Get is still initialising its static, so nothing reached from here may call Get
// again.
JavaRuntime::JavaRuntime() {
  for (JavaClassDefinition& definition : JavaLangClasses()) Register(std::move(definition));
  for (JavaClassDefinition& definition : JavaArrayList::Definitions()) Register(std::move(definition));
  Register(AndroidBundle::Definition());
}

void JavaRuntime::Register(JavaClassDefinition definition) {
  std::unique_lock lock(classesMutex_);
  // Copied first, because the definition is moved into the map below while its name is still
  // needed as the key.
  const std::string name = definition.name();
  if (classes_.contains(name)) throw JavaBridgeError("Java class " + name + " is already registered");
  classes_.emplace(name, std::make_shared<const JavaClassDefinition>(std::move(definition)));
}

void JavaRuntime::Unregister(const std::string& className) {
  std::unique_lock lock(classesMutex_);
  // Removes only the map's share: a call that has already fetched the definition finishes with it.
  // An unknown name has no effect.
  classes_.erase(className);
}

bool JavaRuntime::HasClass(const std::string& className) const {
  std::shared_lock lock(classesMutex_);
  return classes_.contains(className);
}

JavaRuntime::Definition JavaRuntime::Require(const std::string& className) const {
  std::shared_lock lock(classesMutex_);
  const auto it = classes_.find(className);
  if (it == classes_.end()) throw JavaException(kClassNotFoundException, className);
  return it->second;
}

// Lists the class and then its superclasses, nearest first, an order that member lookup relies on.
// Interfaces are not included.
std::vector<JavaRuntime::Definition> JavaRuntime::Chain(const std::string& className) const {
  std::vector<Definition> chain{Require(className)};
  // Locked only after Require has returned, because Require takes the same mutex and a thread must
  // not lock it twice.
  std::shared_lock lock(classesMutex_);
  for (std::string super = chain.back()->superclass(); !super.empty();) {
    const auto it = classes_.find(super);
    // Only the class asked for has to be registered; an unregistered superclass just ends the
    // chain.
    if (it == classes_.end()) break;
    chain.push_back(it->second);
    super = it->second->superclass();
  }
  return chain;
}

// Searches superclasses and interfaces with a stack of names. Any class counts as a subclass of
// java.lang.Object, even one that is not registered.
bool JavaRuntime::IsSubclass(const std::string& from, const std::string& to) const {
  if (from == to || to == kObjectClass) return true;
  std::shared_lock lock(classesMutex_);
  std::vector<std::string> pending{from};
  std::set<std::string> seen;
  while (!pending.empty()) {
    const std::string name = std::move(pending.back());
    pending.pop_back();
    if (name == to) return true;
    // An interface reached by two paths is expanded once, and a cycle in the hierarchy cannot keep
    // the loop running.
    if (!seen.insert(name).second) continue;
    const auto it = classes_.find(name);
    if (it == classes_.end()) continue;
    if (!it->second->superclass().empty()) pending.push_back(it->second->superclass());
    for (const std::string& i : it->second->interfaces()) pending.push_back(i);
  }
  return false;
}

bool JavaRuntime::IsAssignable(std::string_view from, std::string_view to) const {
  if (from == to) return true;
  if (!IsReferenceDescriptor(from) || !IsReferenceDescriptor(to)) return false;
  if (to == kObjectDescriptor) return true;
  if (from.front() == '[') {
    if (to.front() != '[') return false;
    const std::string_view fromElement = from.substr(1), toElement = to.substr(1);
    // Arrays follow their element types, so String[] goes to Object[]. Equal types have already
    // passed, so an int[] fails here against any other array type.
    return IsReferenceDescriptor(fromElement) && IsAssignable(fromElement, toElement);
  }
  if (to.front() == '[') return false;
  return IsSubclass(ClassNameOf(from), ClassNameOf(to));
}

bool JavaRuntime::Fits(const JavaValue& argument, const std::string& parameter) const {
  const std::string descriptor = argument.descriptor();
  if (descriptor == parameter) return true;
  // A null reference declared as a plain Object goes wherever a reference goes.
  if (argument.kind() == JavaValue::Kind::Object && argument.isNull() && descriptor == kObjectDescriptor) {
    return IsReferenceDescriptor(parameter);
  }
  // A null that carries a more specific type is checked by that type, like any other value.
  return IsAssignable(descriptor, parameter);
}

bool JavaRuntime::ReturnFits(const std::string& declared, std::string_view requested) const {
  // A caller that asks for no type, or for V, drops the result, so any declared type will do.
  if (requested.empty() || requested == "V" || declared == requested) return true;
  if (requested == kObjectDescriptor) return IsReferenceDescriptor(declared);
  // A reference may also be read as a subtype (a List element as a String); the value's own
  // type is checked when it is converted.
  return IsAssignable(declared, requested) || IsAssignable(requested, declared);
}

// Collects the overloads visible from the class, then takes the one whose signature is named or
// chooses by the arguments. The result points into a definition, so the caller must hold on to the
// chain or the definition while using it. The chain must not be empty.
const JavaClassDefinition::Method& JavaRuntime::Resolve(const std::vector<Definition>& chain,
                                                        const JavaMethod& method, bool isStatic,
                                                        std::string_view returnType, const JavaArgs& args) const {
  const std::string& className = chain.front()->name();
  const auto fitsAll = [&](const JavaClassDefinition::Method& m) {
    if (m.parameters.size() != args.size()) return false;
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (!Fits(args[i], m.parameters[i])) return false;
    }
    return true;
  };

  // Nearest declaration of each signature: a subclass's method hides its superclass's.
  std::vector<const JavaClassDefinition::Method*> candidates;
  std::set<std::string> signatures;
  for (const Definition& definition : chain) {
    for (const JavaClassDefinition::Method& m : definition->methods()) {
      // A static method called as an instance method, or the reverse, is passed over here and ends
      // up as not found.
      if (m.name != method.name || m.isStatic != isStatic) continue;
      if (signatures.insert(m.signature).second) candidates.push_back(&m);
    }
  }

  // Used only in error messages; without a named signature it shows what the arguments would have
  // needed.
  const std::string wanted = method.signature.empty() ? ArgumentSignature(args, returnType) : method.signature;
  const auto noSuchMethod = [&] {
    return JavaException(kNoSuchMethodError,
                         std::string(isStatic ? "static " : "") + className + "." + method.name + wanted);
  };

  if (!method.signature.empty()) {
    for (const auto* m : candidates) {
      if (m->signature != method.signature) continue;
      // For a named signature that exists, wrong arguments or a wrong result type are misuse of
      // the bridge and raise JavaBridgeError. Only an unknown signature is reported as a missing
      // method.
      if (!fitsAll(*m)) {
        throw JavaBridgeError("arguments " + ArgumentSignature(args, "") + " do not fit " + className + "." +
                              method.name + method.signature);
      }
      if (!ReturnFits(m->returnType, returnType)) {
        throw JavaBridgeError("result of " + className + "." + method.name + method.signature + " read as " +
                              std::string(returnType));
      }
      return *m;
    }
    throw noSuchMethod();
  }

  std::vector<const JavaClassDefinition::Method*> fitting;
  for (const auto* m : candidates) {
    if (fitsAll(*m)) fitting.push_back(m);
  }
  // An exact match of every argument's type wins over matches through assignment.
  const auto exact = std::find_if(fitting.begin(), fitting.end(), [&](const auto* m) {
    // Without arguments nothing is rejected here, so the first fitting method wins, which is the
    // one declared nearest to the class.
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (args[i].descriptor() != m->parameters[i]) return false;
    }
    return true;
  });
  const JavaClassDefinition::Method* chosen = exact != fitting.end() ? *exact : nullptr;
  if (!chosen) {
    // Otherwise the most specific overload: every parameter assignable to the others'.
    for (const auto* m : fitting) {
      // For an Exception argument, f(Throwable) beats f(Object), since Throwable is assignable to
      // Object and not the other way round. For an untyped null, f(String) and f(Throwable) both
      // fit but neither wins.
      const bool mostSpecific = std::all_of(fitting.begin(), fitting.end(), [&](const auto* other) {
        for (std::size_t i = 0; i < args.size(); ++i) {
          if (!IsAssignable(m->parameters[i], other->parameters[i])) return false;
        }
        return true;
      });
      if (mostSpecific) {
        chosen = m;
        break;
      }
    }
    // A single fitting overload has already been chosen, as it is assignable to itself, so only
    // real ties get here.
    if (!chosen && fitting.size() > 1) {
      throw JavaBridgeError("call " + className + "." + method.name + wanted +
                            " is ambiguous; name the signature");
    }
  }
  // The return type plays no part in the choice: if it does not suit the chosen overload, no other
  // one is tried.
  if (!chosen || !ReturnFits(chosen->returnType, returnType)) throw noSuchMethod();
  return *chosen;
}

const JavaClassDefinition::Field& JavaRuntime::ResolveField(const std::vector<Definition>& chain,
                                                            const std::string& name, bool isStatic,
                                                            std::string_view type) const {
  for (const Definition& definition : chain) {
    for (const JavaClassDefinition::Field& f : definition->fields()) {
      // Unlike with methods, the type takes part in the search: a subclass's field whose type does
      // not fit is passed over and the superclass's may be found.
      if (f.name == name && f.isStatic == isStatic && ReturnFits(f.type, type)) return f;
    }
  }
  throw JavaException(kNoSuchFieldError, std::string(isStatic ? "static " : "") + chain.front()->name() + "." + name +
                                             " of type " + (type.empty() ? "?" : std::string(type)));
}

// Records the access and then applies the first scripted throw set for its class and member. The
// access is recorded even when it throws, and the member's body then does not run.
void JavaRuntime::Enter(JavaCall call) {
  call.thread = std::this_thread::get_id();
  std::lock_guard lock(recordMutex_);
  // Copied because `call` is moved into the record before the names are compared.
  const std::string className = call.className, member = call.member;
  calls_.push_back(std::move(call));
  for (auto it = throws_.begin(); it != throws_.end(); ++it) {
    // The class compared is the one the caller named or the object's run-time class, not the
    // superclass that may declare the member.
    if (it->className != className || it->member != member) continue;
    // With skip 1 and times 2, the first access passes, the next two throw and the entry is gone
    // by the fourth. A skipped access returns at once, so later entries for the same member are
    // not consulted.
    if (it->skip > 0) {
      --it->skip;
      return;
    }
    // Built before the entry can be erased, since it reads its strings from the entry.
    JavaException exception(it->exceptionClass, it->message);
    // A negative `times` is not counted down, so the entry keeps throwing until the scripted
    // throws are cleared.
    if (it->times > 0 && --it->times == 0) throws_.erase(it);
    throw exception;
  }
}

JavaValue JavaRuntime::CallStatic(const std::string& className, const JavaMethod& method,
                                  std::string_view returnType, JavaArgs args) {
  // Held in a local so that the resolved method stays valid while its body runs, even if the class
  // is unregistered meanwhile.
  const std::vector<Definition> chain = Chain(className);
  const JavaClassDefinition::Method& m = Resolve(chain, method, true, returnType, args);
  Enter({JavaCall::Kind::Static, className, m.name, m.signature, args, {}});
  return m.staticBody(args);
}

JavaValue JavaRuntime::CallMethod(const std::shared_ptr<JavaInstance>& self, const JavaMethod& method,
                                  std::string_view returnType, JavaArgs args) {
  if (!self) throw JavaBridgeError("method " + method.name + " called on a null Java object");
  // A proxy is called by name alone: no class lookup or overload choice takes place, so its
  // interface need not be registered. The requested return type is only recorded.
  if (const auto* proxy = dynamic_cast<const ProxyInstance*>(self.get())) {
    Enter({JavaCall::Kind::Instance, self->className(), method.name, ArgumentSignature(args, returnType), args, {}});
    return proxy->proxy()->Invoke(method.name, args);
  }
  const std::vector<Definition> chain = Chain(self->className());
  const JavaClassDefinition::Method& m = Resolve(chain, method, false, returnType, args);
  Enter({JavaCall::Kind::Instance, self->className(), m.name, m.signature, args, {}});
  return m.instanceBody(*self, args);
}

std::shared_ptr<JavaInstance> JavaRuntime::Construct(const std::string& className, JavaArgs args) {
  const Definition definition = Require(className);
  if (definition->isInterface()) throw JavaBridgeError("interface " + className + " cannot be instantiated");
  // Only the class's own definition is searched, because constructors are not inherited.
  const JavaClassDefinition::Method& m = Resolve({definition}, JavaMethod("<init>"), false, "V", args);
  Enter({JavaCall::Kind::Constructor, className, m.name, m.signature, args, {}});
  return m.constructorBody(args);
}

JavaValue JavaRuntime::GetStaticField(const std::string& className, const std::string& name, std::string_view type) {
  const std::vector<Definition> chain = Chain(className);
  const JavaClassDefinition::Field& f = ResolveField(chain, name, true, type);
  // Field reads are recorded too, with the field's name as the member, so a scripted throw can be
  // set on them as well.
  Enter({JavaCall::Kind::StaticField, className, f.name, f.type, {}, {}});
  return f.staticRead();
}

JavaValue JavaRuntime::GetField(const std::shared_ptr<JavaInstance>& self, const std::string& name,
                                std::string_view type) {
  if (!self) throw JavaBridgeError("field " + name + " read from a null Java object");
  const std::vector<Definition> chain = Chain(self->className());
  const JavaClassDefinition::Field& f = ResolveField(chain, name, false, type);
  Enter({JavaCall::Kind::Field, self->className(), f.name, f.type, {}, {}});
  return f.read(*self);
}

std::vector<JavaCall> JavaRuntime::calls() const {
  std::lock_guard lock(recordMutex_);
  return calls_;
}

void JavaRuntime::ClearCalls() {
  std::lock_guard lock(recordMutex_);
  calls_.clear();
}

void JavaRuntime::ThrowOnCall(std::string className, std::string member, std::string exceptionClass,
                              std::string message, int times, int skip) {
  // A stored count of 0 would not be counted down in Enter and would throw without end, so such an
  // entry is not added.
  if (times == 0) return;
  std::lock_guard lock(recordMutex_);
  throws_.push_back({std::move(className), std::move(member), std::move(exceptionClass), std::move(message), times,
                     std::max(0, skip)});
}

void JavaRuntime::ClearScriptedThrows() {
  std::lock_guard lock(recordMutex_);
  throws_.clear();
}

}  // namespace platform::android
