/*
 * Answers lookups of registered types and their members, and checks numbers read from scene data.
 * Member lookups walk from the type itself up its bases, so a derived member hides a base's of the
 * same name. Add enters a type in the maps only after its bind has run, so a lookup finds its
 * member lists filled. The readers and the range check report failure by returning false with the
 * expectation in err.
 */
#include "platform/scene/TypeRegistry.h"

#include <cstdio>

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>

#include "platform/assets/JsonFile.h"

namespace eng {

// A type counts as its own kind, and null matches nothing. The chain ends below Component, which
// Add stores as no base.
bool TypeInfo::IsA(const TypeInfo* other) const {
  for (const TypeInfo* t = this; t; t = t->base_)
    if (t == other) return true;
  return false;
}

// Null for a type that is abstract or has no default constructor, as Add gives it no factory.
std::unique_ptr<Component> TypeInfo::Create() const { return factory_ ? factory_() : nullptr; }

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
  for (const TypeInfo* t = this; t; t = t->base_)
    for (auto& f : t->fields_)
      if (f.name == name) return &f;
  return nullptr;
}

const FieldInfo* TypeInfo::FindFormerField(std::string_view formerName) const {
  // Fields that were never renamed hold an empty former name, so they are passed over even when
  // the name asked for is empty.
  for (const TypeInfo* t = this; t; t = t->base_)
    for (auto& f : t->fields_)
      if (!f.formerName.empty() && f.formerName == formerName) return &f;
  return nullptr;
}

const OpInfo* TypeInfo::FindOp(std::string_view name) const {
  for (const TypeInfo* t = this; t; t = t->base_)
    for (auto& op : t->ops_)
      if (op.name == name) return &op;
  return nullptr;
}

const AnimatableInfo* TypeInfo::FindAnimatable(std::string_view name) const {
  for (const TypeInfo* t = this; t; t = t->base_)
    for (auto& a : t->animatables_)
      if (a.name == name) return &a;
  return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = this; t; t = t->base_) chain.push_back(t);
  std::vector<const FieldInfo*> out;
  // The chain was gathered derived first, so it is walked backwards to put base fields in front.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (auto& f : (*it)->fields_) out.push_back(&f);
  return out;
}

TypeRegistry& TypeRegistry::Get() {
  static TypeRegistry registry;
  return registry;
}

bool detail::InRange(const float* parts, int count, const FieldRange& range, std::string& err) {
  auto shown = [](float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(v));
    return std::string(text);
  };
  for (int i = 0; i < count; ++i) {
    // Both bounds are included. NaN fails both comparisons and is refused as well.
    if (parts[i] >= range.lo && parts[i] <= range.hi) continue;
    err = std::string(count == 1 ? "expected a number" : "expected each part") + " from " + shown(range.lo) + " to " +
          shown(range.hi) + ", got " + shown(parts[i]);
    return false;
  }
  return true;
}

const TypeInfo* TypeRegistry::Find(const std::type_info& type) const {
  auto it = byType_.find(std::type_index(type));
  return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::FindByName(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

namespace detail {

bool ReadNumber(const nlohmann::json& j, double& out, std::string& err) {
  if (!j.is_number()) {
    err = "expected a number";
    return false;
  }
  out = j.get<double>();
  return true;
}

bool ReadFloats(const nlohmann::json& j, float* out, int count, const char* what, std::string& err) {
  if (!j.is_array() || int(j.size()) != count) {
    err = std::string("expected ") + what;
    return false;
  }
  // Parts are written as they are read, so after a failure out may hold some new values.
  for (int i = 0; i < count; ++i) {
    if (!j[size_t(i)].is_number()) {
      err = std::string("expected ") + what + " of numbers";
      return false;
    }
    if (!JsonFloat(j[size_t(i)], out[i])) {
      err = std::string("expected ") + what + " of numbers within float range";
      return false;
    }
  }
  return true;
}

const TypeInfo* RegisteredType(const std::type_info& t) { return TypeRegistry::Get().Find(t); }

}  // namespace detail
std::string TypeRegistry::ClassNameOf(const std::type_info& type) {
  int status = 0;
  // The demangler allocates the text, so it is copied into a string before being freed; on failure
  // the raw name stands in.
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  auto colons = name.rfind("::");
  return colons == std::string::npos ? name : name.substr(colons + 2);
}

// EnsureBase gets here before Add has stored the derived type, so the throw leaves that type
// unregistered.
void TypeRegistry::MissingBase(const std::string& derived, const std::type_info& base) {
  throw std::logic_error("type registry: " + derived + " derives from " + ClassNameOf(base) +
                         ", which is not registered and has no Bind to register it with");
}

}  // namespace eng
