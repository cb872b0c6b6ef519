/*
 * Holds the parts of the handles that need no template: the throw for a missing target and the
 * readable type label for its message.
 */
#include "platform/scene/Ref.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"

namespace eng {

void ThrowMissing(const char* what) { throw MissingReference(std::string("missing ") + what); }

ObjectRef::ObjectRef(SceneObject* target) {
  if (target) id_ = target->Handle();
}

const char* TypeLabelOf(const std::type_info& info) {
  if (const TypeInfo* t = TypeRegistry::Get().Find(info)) return t->Name().c_str();
  // Map entries stay put when the table grows, so the c_str() pointers handed out remain valid
  // after later inserts.
  static std::unordered_map<const std::type_info*, std::string> names;
  auto it = names.find(&info);
  if (it != names.end()) return it->second.c_str();
  int status = 0;
  // __cxa_demangle allocates with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(info.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : info.name();
  if (name.rfind("eng::", 0) == 0) name = name.substr(5);
  return names.emplace(&info, std::move(name)).first->second.c_str();
}

}  // namespace eng
