/*
 * Turns JSON values into typed fields and back, and copies fields from an object to its clone. A
 * field's type picks its FieldCodec specialisation at compile time, and the specialisations here
 * share one set of static functions, so lists and bounds can hand their parts to the codec of the
 * part's type. Read reports failure by returning false with the reason in err. References need
 * outside help: Read asks the FieldContext for the target, and Copy sends the old target through
 * the CloneMap.
 */
#pragma once
// How a field's value is read from scene data, described, and copied when an
// object is cloned. Each field type has a FieldCodec; other engine modules add
// codecs for their own types by specialising it (every asset type shares the
// one of AssetField.h).
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/Math.h"
#include "platform/scene/Ref.h"

namespace eng {

class SceneObject;
class Component;
class TypeInfo;

// What the scene loader offers a codec: references by id (assets by path are
// read through the asset store, see AssetField.h).
class FieldContext {
 public:
  virtual ~FieldContext() = default;
  // A reference in scene data: {"ref": id} to an object, {"ref": id, "component": "Type"}
  // to a component. Returns nullptr and fills error when it cannot be resolved.
  virtual SceneObject* ResolveObject(const nlohmann::json& ref, std::string& error) = 0;
  virtual Component* ResolveComponent(const nlohmann::json& ref, const TypeInfo* wanted, std::string& error) = 0;
};

// Maps objects and components of a cloned tree to their copies, so references
// inside the tree point into the copy and references outside stay as they are.
class CloneMap {
 public:
  // Add the pairs before copying any field that may refer to them; a target not yet listed would
  // be taken for one outside the tree, and the copy would keep pointing at the original.
  void Add(const SceneObject* from, SceneObject* to) { objects_.push_back({from, to}); }
  void Add(const Component* from, Component* to) { components_.push_back({from, to}); }
  SceneObject* Map(SceneObject* o) const {
    // A linear search, so cloning costs roughly the number of references times the size of the
    // tree. Null has no pair and comes back as null.
    for (auto& [f, t] : objects_) if (f == o) return t;
    return o;
  }
  Component* Map(Component* c) const {
    for (auto& [f, t] : components_) if (f == c) return t;
    return c;
  }

 private:
  std::vector<std::pair<const SceneObject*, SceneObject*>> objects_;
  std::vector<std::pair<const Component*, Component*>> components_;
};

// Names of an enum's values, for enums stored as integers or names in scene data.
template <class E> struct EnumNames {
  // An enum left at this default can be read from integers only; a specialisation sets it to true
  // and supplies kNames.
  static constexpr bool kDefined = false;
};

template <class V, class = void> struct FieldCodec {
  // The condition depends on V, so it fails only when a field type without a codec is actually
  // used, not when this header is parsed.
  static_assert(sizeof(V) == 0, "no FieldCodec for this field type");
};

namespace detail {
bool ReadNumber(const nlohmann::json& j, double& out, std::string& err);
bool ReadFloats(const nlohmann::json& j, float* out, int count, const char* what, std::string& err);
// A JSON integer into an integral field of any width, refused when it does not fit.
template <class N> bool ReadInteger(const nlohmann::json& j, N& v, std::string& err) {
  bool fits;
  // nlohmann stores a parsed integer without a minus sign as unsigned, and values above the
  // int64_t maximum exist only in that form, so they are compared as uint64_t.
  if (j.is_number_unsigned()) {
    const uint64_t u = j.get<uint64_t>();
    fits = u <= uint64_t(std::numeric_limits<N>::max());
  } else {
    const int64_t i = j.get<int64_t>();
    // For an unsigned field i >= 0 has to be tested before the cast: -1 as uint64_t is the largest
    // value there is and would fit a 64-bit field. A signed field is checked at both ends, so an
    // int8_t refuses -129.
    fits = (std::is_signed_v<N> || i >= 0) && (!std::is_signed_v<N> || (i >= int64_t(std::numeric_limits<N>::min()) &&
                                                                        i <= int64_t(std::numeric_limits<N>::max()))) &&
           (std::is_signed_v<N> || uint64_t(i) <= uint64_t(std::numeric_limits<N>::max()));
  }
  if (!fits) {
    // Types narrower than int are promoted by to_string, so an int8_t field reports -128..127 as
    // numbers, not characters.
    err = "expected an integer within " + std::to_string(std::numeric_limits<N>::min()) + ".." +
          std::to_string(std::numeric_limits<N>::max());
    return false;
  }
  // Fetched in the form it was checked in. On failure v has not been touched.
  v = j.is_number_unsigned() ? N(j.get<uint64_t>()) : N(j.get<int64_t>());
  return true;
}
const TypeInfo* RegisteredType(const std::type_info& t);
}  // namespace detail

template <> struct FieldCodec<bool> {
  static const char* TypeName() { return "bool"; }
  static bool Read(bool& v, const nlohmann::json& j, FieldContext&, std::string& err) {
    // There is no conversion from other kinds: 1 and "true" are both refused.
    if (!j.is_boolean()) { err = "expected true or false"; return false; }
    v = j.get<bool>();
    return true;
  }
  static nlohmann::json Describe(const bool& v) { return v; }
  static void Copy(bool& d, const bool& s, const CloneMap&) { d = s; }
};

template <class N>
struct FieldCodec<N, std::enable_if_t<std::is_arithmetic_v<N> && !std::is_same_v<N, bool>>> {
  static const char* TypeName() { return std::is_integral_v<N> ? "integer" : "number"; }
  static bool Read(N& v, const nlohmann::json& j, FieldContext&, std::string& err) {
    double d;
    if (!detail::ReadNumber(j, d, err)) return false;
    // A value the field cannot hold is an error, never an infinity or a wrap.
    if constexpr (std::is_integral_v<N>) {
      // JSON integers skip the double, which is exact only up to 2^53: 9007199254740993 would
      // otherwise arrive as 9007199254740992.
      if (j.is_number_integer()) return detail::ReadInteger(j, v, err);
      // A number written with a fraction part still suits an integer field when it is whole: 3.0
      // is read as 3, while 3.5 is refused.
      if (d != std::trunc(d)) { err = "expected an integer"; return false; }
      if (!(d >= double(std::numeric_limits<N>::min()) && d <= double(std::numeric_limits<N>::max()))) {
        err = "expected an integer within " + std::to_string(std::numeric_limits<N>::min()) + ".." +
              std::to_string(std::numeric_limits<N>::max());
        return false;
      }
    } else if (!(std::fabs(d) <= double(std::numeric_limits<N>::max()))) {
      // The negated comparison catches NaN as well, since comparing with NaN is false. A float
      // field refuses 1e39, as its largest value is about 3.4e38.
      err = "expected a number within the field's range";
      return false;
    }
    v = N(d);
    return true;
  }
  static nlohmann::json Describe(const N& v) { return v; }
  static void Copy(N& d, const N& s, const CloneMap&) { d = s; }
};

template <class E> struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static const char* TypeName() { return "enum (a name or an integer)"; }
  static bool Read(E& v, const nlohmann::json& j, FieldContext&, std::string& err) {
    if (j.is_number_integer()) {
      int i = 0;
      // Read as an int first, so a number too large for int is refused before the cast to E.
      if (!detail::ReadInteger(j, i, err)) return false;
      v = E(i);
      return true;
    }
    // Has to be if constexpr: an enum without names has no kNames, and the discarded branch is
    // then not compiled.
    if constexpr (EnumNames<E>::kDefined) {
      if (j.is_string()) {
        auto s = j.get<std::string>();
        int i = 0;
        // A name's position is its value, so kNames must follow the enumerators from 0 without
        // gaps. For TextAlign, "Center" is found at index 1 and becomes TextAlign::Center.
        for (const char* name : EnumNames<E>::kNames) {
          if (s == name) { v = E(i); return true; }
          ++i;
        }
        err = "unknown value \"" + s + "\"";
        return false;
      }
    }
    err = "expected an enum value";
    return false;
  }
  // Written as the integer even when names exist; Read accepts both forms.
  static nlohmann::json Describe(const E& v) { return int(v); }
  static void Copy(E& d, const E& s, const CloneMap&) { d = s; }
};

template <> struct FieldCodec<std::string> {
  static const char* TypeName() { return "string"; }
  static bool Read(std::string& v, const nlohmann::json& j, FieldContext&, std::string& err) {
    if (!j.is_string()) { err = "expected a string"; return false; }
    v = j.get<std::string>();
    return true;
  }
  static nlohmann::json Describe(const std::string& v) { return v; }
  static void Copy(std::string& d, const std::string& s, const CloneMap&) { d = s; }
};

template <> struct FieldCodec<Vec2> {
  static const char* TypeName() { return "[x, y]"; }
  static bool Read(Vec2& v, const nlohmann::json& j, FieldContext&, std::string& err) {
    // ReadFloats gets the address of x and a count, which relies on the members lying next to each
    // other as floats. The same holds for Vec3 and Color.
    return detail::ReadFloats(j, &v.x, 2, "[x, y]", err);
  }
  static nlohmann::json Describe(const Vec2& v) { return {v.x, v.y}; }
  static void Copy(Vec2& d, const Vec2& s, const CloneMap&) { d = s; }
};

template <> struct FieldCodec<Vec3> {
  static const char* TypeName() { return "[x, y, z]"; }
  static bool Read(Vec3& v, const nlohmann::json& j, FieldContext&, std::string& err) {
    // Two numbers are enough for a position: [3, 4] gives (3, 4, 0). z is set before the read, so
    // it is 0 even if an element is then refused.
    if (j.is_array() && j.size() == 2) { v.z = 0; return detail::ReadFloats(j, &v.x, 2, "[x, y, z]", err); }
    return detail::ReadFloats(j, &v.x, 3, "[x, y, z]", err);
  }
  static nlohmann::json Describe(const Vec3& v) { return {v.x, v.y, v.z}; }
  static void Copy(Vec3& d, const Vec3& s, const CloneMap&) { d = s; }
};

template <> struct FieldCodec<Color> {
  static const char* TypeName() { return "[r, g, b, a]"; }
  static bool Read(Color& v, const nlohmann::json& j, FieldContext&, std::string& err) {
    // Without a fourth number the colour is opaque: [1, 0.5, 0] gets alpha 1.
    if (j.is_array() && j.size() == 3) { v.a = 1; return detail::ReadFloats(j, &v.r, 3, "[r, g, b, a]", err); }
    return detail::ReadFloats(j, &v.r, 4, "[r, g, b, a]", err);
  }
  static nlohmann::json Describe(const Color& v) { return {v.r, v.g, v.b, v.a}; }
  static void Copy(Color& d, const Color& s, const CloneMap&) { d = s; }
};

template <> struct FieldCodec<Bounds> {
  static const char* TypeName() { return "{\"center\": [x, y, z], \"extents\": [x, y, z]}"; }
  static bool Read(Bounds& v, const nlohmann::json& j, FieldContext& ctx, std::string& err) {
    if (!j.is_object() || !j.contains("center") || !j.contains("extents")) {
      err = std::string("expected ") + TypeName();
      return false;
    }
    // The centre is stored before the extents are read, so v may be half updated when this returns
    // false.
    return FieldCodec<Vec3>::Read(v.center, j["center"], ctx, err) &&
           FieldCodec<Vec3>::Read(v.extents, j["extents"], ctx, err);
  }
  static nlohmann::json Describe(const Bounds& v) {
    // nlohmann makes an object of a braced list whose items are all pairs starting with a string;
    // the plain number lists of the vector codecs become arrays.
    return {{"center", FieldCodec<Vec3>::Describe(v.center)}, {"extents", FieldCodec<Vec3>::Describe(v.extents)}};
  }
  static void Copy(Bounds& d, const Bounds& s, const CloneMap&) { d = s; }
};

template <> struct FieldCodec<ObjectRef> {
  static const char* TypeName() { return "an object reference {\"ref\": id} or null"; }
  static bool Read(ObjectRef& v, const nlohmann::json& j, FieldContext& ctx, std::string& err) {
    // Null is a valid value that clears the reference, unlike an id that cannot be resolved, which
    // fails and leaves v as it was.
    if (j.is_null()) { v = nullptr; return true; }
    SceneObject* o = ctx.ResolveObject(j, err);
    if (!o) return false;
    v = o;
    return true;
  }
  // Gives null whatever the reference points at, so a description does not show the target.
  static nlohmann::json Describe(const ObjectRef&) { return nullptr; }
  static void Copy(ObjectRef& d, const ObjectRef& s, const CloneMap& map) { d = map.Map(s.Get()); }
};

template <class T> struct FieldCodec<Ref<T>> {
  static const char* TypeName() { return "a component reference {\"ref\": id, \"component\": type} or null"; }
  static bool Read(Ref<T>& v, const nlohmann::json& j, FieldContext& ctx, std::string& err) {
    if (j.is_null()) { v = nullptr; return true; }
    Component* c = ctx.ResolveComponent(j, detail::RegisteredType(typeid(T)), err);
    if (!c) return false;
    // The context hands back a plain Component, so the type is checked here. A T that is a base
    // class of the found component is accepted too.
    T* typed = dynamic_cast<T*>(c);
    if (!typed) { err = "the referenced component is not of the field's type"; return false; }
    v = typed;
    return true;
  }
  static nlohmann::json Describe(const Ref<T>&) { return nullptr; }
  static void Copy(Ref<T>& d, const Ref<T>& s, const CloneMap& map) {
    Component* c = s.Get();
    // The unchecked cast holds because Map returns either c itself, already a T, or its copy; this
    // relies on CloneMap pairing components of the same class.
    d = c ? static_cast<T*>(map.Map(c)) : nullptr;
  }
};

template <class V> struct FieldCodec<std::vector<V>> {
  // Returned as a std::string because it is built from the item's name; nested lists read "a list
  // of a list of integer".
  static std::string TypeName() { return std::string("a list of ") + FieldCodec<V>::TypeName(); }
  static bool Read(std::vector<V>& v, const nlohmann::json& j, FieldContext& ctx, std::string& err) {
    if (!j.is_array()) { err = "expected " + TypeName(); return false; }
    // Items go into a separate list that replaces v only after all of them were read, so a bad
    // item leaves the old list whole.
    std::vector<V> out(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      if (!FieldCodec<V>::Read(out[i], j[i], ctx, err)) {
        // Each level puts its index in front, so an error in a nested list reads like a path:
        // "item 2: item 0: expected a string".
        err = "item " + std::to_string(i) + ": " + err;
        return false;
      }
    }
    v = std::move(out);
    return true;
  }
  static nlohmann::json Describe(const std::vector<V>& v) {
    // Starting from an explicit array makes an empty list come out as [] and not as null.
    nlohmann::json a = nlohmann::json::array();
    for (auto& x : v) a.push_back(FieldCodec<V>::Describe(x));
    return a;
  }
  static void Copy(std::vector<V>& d, const std::vector<V>& s, const CloneMap& map) {
    d.resize(s.size());
    // Copied item by item through the codec so that references in the list are mapped to the
    // clone; assigning the whole vector would leave them pointing into the original tree.
    for (size_t i = 0; i < s.size(); ++i) FieldCodec<V>::Copy(d[i], s[i], map);
  }
};

}  // namespace eng
