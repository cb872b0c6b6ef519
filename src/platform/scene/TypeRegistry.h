#pragma once
// The type registry: each component type registers, once, its name, its base,
// a factory, its fields (name, type, default) and its callable operations.
// Scene files set fields through it; delayed calls, messages and button
// bindings call operations through it; cloning copies registered fields.
//
// How a type is registered:
// - The class binds its own fields and operations, beside its other code, in
//   one static function of its .cpp:
//     static void Bind(eng::TypeBuilder<UI_Lives>& type);   // in the class
//     void UI_Lives::Bind(eng::TypeBuilder<UI_Lives>& type) {
//       NL_FIELD(type, LivesText);   // scene name = member name
//       NL_OP(type, SetLives);
//     }
//   A base's fields and operations are found through the base; Bind names
//   only the class's own. `type.Field("name", &C::member)` is for the rare
//   scene name that must differ from the member's. A renamed field keeps
//   its old name readable for one release, with a warning:
//     NL_FIELD(type, isTrigger).FormerlyNamed("IsTrigger");
// - Fields an animation may drive are declared beside them:
//     NL_ANIMATABLE(type, color);        // a float, vector, colour or sprite
//     type.Animatable("alpha", [](SpriteRenderer& r) -> float& { return r.color.a; });
//   the accessor names the part of the component a clip's track writes.
// - Each folder has one short list, <Folder>Types.cpp, calling
//     eng::TypeRegistry::Get().Add<T, Base>("T", &T::Bind);
//   bases before derived. The app calls the folder lists, engine modules
//   first, so a new subsystem adds its list and one call there.
// - Add<T, Base> registers a missing Base first, from Base::Bind under its
//   class name, so a derived type never loses its base; a base that has no
//   Bind and is not registered is an error. The base of a missing base is
//   taken from the rest of the list: Add<T, Base, BaseOfBase>(...), Component
//   when the list ends.
// The registry is process-wide on purpose: it is type data, like a class
// database, the same for every engine in the process.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/Animatable.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"
#include "platform/base/OpArg.h"

namespace eng {

class TypeInfo;

// The range a number field, or each part of a vector field, must lie in: the
// loader refuses a value outside it and names the field.
struct FieldRange {
  float lo, hi;
};

struct FieldInfo {
  std::string name;
  // The name the field had before it was renamed: scene files may still use it
  // for one release, and each place that does is warned about once.
  std::string formerName;
  std::string typeName;    // what the scene file must give, for error messages
  nlohmann::json defaultValue;
  // Reads a value from scene data; on failure returns false and says what was expected.
  std::function<bool(Component&, const nlohmann::json&, FieldContext&, std::string& error)> read;
  std::function<void(Component& dst, const Component& src, const CloneMap&)> copy;
};

enum class ArgKind { None, Bool, Int, Float, String };

struct OpInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const OpArg&)> call;
};

class TypeInfo {
 public:
  const std::string& Name() const { return name_; }
  const TypeInfo* Base() const { return base_; }
  bool IsA(const TypeInfo* other) const;
  bool CanCreate() const { return bool(factory_); }
  std::unique_ptr<Component> Create() const;
  uint32_t Hooks() const { return hooks_; }

  const FieldInfo* FindField(std::string_view name) const;  // also in the bases
  const FieldInfo* FindFormerField(std::string_view formerName) const;  // also in the bases
  const OpInfo* FindOp(std::string_view name) const;         // also in the bases
  const AnimatableInfo* FindAnimatable(std::string_view name) const;  // also in the bases
  const std::vector<FieldInfo>& OwnFields() const { return fields_; }
  // Every field, bases first.
  std::vector<const FieldInfo*> AllFields() const;

 private:
  friend class TypeRegistry;
  template <class T> friend class TypeBuilder;
  std::string name_;
  const TypeInfo* base_ = nullptr;
  std::function<std::unique_ptr<Component>()> factory_;
  uint32_t hooks_ = 0;
  std::vector<FieldInfo> fields_;
  std::vector<OpInfo> ops_;
  std::vector<AnimatableInfo> animatables_;
};

template <class T>
constexpr uint32_t HookBitsOf() {
  uint32_t bits = 0;
  if constexpr (!std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>) bits |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>) bits |= kHookPhysicsStep;
  if constexpr (!std::is_same_v<decltype(&T::OnStart), void (Component::*)()>) bits |= kHookStart;
  return bits;
}

namespace detail {
template <class A> ArgKind ArgKindOf() {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
  else if constexpr (std::is_same_v<D, int>) return ArgKind::Int;
  else if constexpr (std::is_same_v<D, float>) return ArgKind::Float;
  else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) return ArgKind::String;
  else static_assert(sizeof(A) == 0, "operations take no argument or one bool, int, float or string");
}
// Converts a stored argument to the parameter type; numbers convert to each other.
template <class A> std::decay_t<A> ArgAs(const OpArg& arg) {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) {
    if (auto* s = std::get_if<std::string>(&arg.value)) return D(*s);
    return D();
  } else {
    if (auto* b = std::get_if<bool>(&arg.value)) return D(*b);
    if (auto* i = std::get_if<int>(&arg.value)) return D(*i);
    if (auto* f = std::get_if<float>(&arg.value)) return D(*f);
    return D();
  }
}
}  // namespace detail

namespace detail {
bool InRange(const float* parts, int count, const FieldRange& range, std::string& err);
template <class V> bool InRange(const V& v, const FieldRange& range, std::string& err) {
  static_assert(std::is_same_v<V, float> || std::is_same_v<V, Vec2> || std::is_same_v<V, Vec3>,
                "a range is for a float or a vector field");
  return InRange(reinterpret_cast<const float*>(&v), int(sizeof(V) / sizeof(float)), range, err);
}
template <class V> struct IsSharedPtr : std::false_type {};
template <class V> struct IsSharedPtr<std::shared_ptr<V>> : std::true_type {};
}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  using Type = T;
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // A field from a member pointer of T or of one of its bases.
  template <class V, class C>
  TypeBuilder& Field(std::string name, V C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    FieldInfo f;
    f.name = std::move(name);
    f.typeName = FieldCodec<V>::TypeName();
    f.read = [member](Component& c, const nlohmann::json& j, FieldContext& ctx, std::string& err) {
      return FieldCodec<V>::Read(static_cast<T&>(c).*member, j, ctx, err);
    };
    f.copy = [member](Component& dst, const Component& src, const CloneMap& map) {
      FieldCodec<V>::Copy(static_cast<T&>(dst).*member, static_cast<const T&>(src).*member, map);
    };
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      T fresh;
      f.defaultValue = FieldCodec<V>::Describe(fresh.*member);
    }
    info_.fields_.push_back(std::move(f));
    return *this;
  }

  // The same, refusing a value outside the range.
  template <class V, class C>
  TypeBuilder& Field(std::string name, V C::*member, FieldRange range) {
    Field(std::move(name), member);
    FieldInfo& f = info_.fields_.back();
    f.read = [member, range, read = std::move(f.read)](Component& c, const nlohmann::json& j, FieldContext& ctx,
                                                        std::string& err) {
      return read(c, j, ctx, err) && detail::InRange(static_cast<T&>(c).*member, range, err);
    };
    return *this;
  }

  // The last field added was called `former` until it was renamed; see FieldInfo::formerName.
  TypeBuilder& FormerlyNamed(std::string former) {
    info_.fields_.back().formerName = std::move(former);
    return *this;
  }

  // A part of T an animation may drive, reached by a lambda without captures
  // from T& to a float, a run of floats (Vec2, Vec3, Color) or a shared
  // pointer to a picture (a sprite frame).
  template <class F>
  TypeBuilder& Animatable(std::string name, F) {
    static_assert(std::is_empty_v<F> && std::is_default_constructible_v<F>, "the accessor captures nothing");
    using V = std::remove_reference_t<decltype(F{}(std::declval<T&>()))>;
    AnimatableInfo a;
    a.name = std::move(name);
    if constexpr (detail::IsSharedPtr<V>::value) {
      using Held = typename V::element_type;
      a.kind = AnimatableKind::Frame;
      a.frame = [](Component& c) { return FrameValue(F{}(static_cast<T&>(c))); };
      a.setFrame = [](Component& c, const FrameValue& v) {
        V& shown = F{}(static_cast<T&>(c));
        if (shown.get() != v.Get()) shown = v.template As<Held>();
      };
    } else {
      static_assert(std::is_standard_layout_v<V> && sizeof(V) % sizeof(float) == 0 && sizeof(V) <= 4 * sizeof(float),
                    "an animatable field is a float, a run of up to four floats or a sprite");
      a.kind = AnimatableKind::Floats;
      a.channels = int(sizeof(V) / sizeof(float));
      a.floats = [](Component& c) { return reinterpret_cast<float*>(&F{}(static_cast<T&>(c))); };
    }
    info_.animatables_.push_back(std::move(a));
    return *this;
  }

  template <class C, class R>
  TypeBuilder& Op(std::string name, R (C::*fn)()) {
    static_assert(std::is_base_of_v<C, T>);
    info_.ops_.push_back({std::move(name), ArgKind::None, [fn](Component& c, const OpArg&) {
                            (static_cast<T&>(c).*fn)();
                          }});
    return *this;
  }
  template <class C, class R, class A>
  TypeBuilder& Op(std::string name, R (C::*fn)(A)) {
    static_assert(std::is_base_of_v<C, T>);
    info_.ops_.push_back({std::move(name), detail::ArgKindOf<A>(), [fn](Component& c, const OpArg& arg) {
                            (static_cast<T&>(c).*fn)(detail::ArgAs<A>(arg));
                          }});
    return *this;
  }

 private:
  TypeInfo& info_;
};

class TypeRegistry {
 public:
  static TypeRegistry& Get();

  // Registers T under a name, deriving from Base (or Component); a missing
  // Base is registered first (see the head of this file). Registering the
  // same type again is ignored.
  template <class T, class Base = Component, class... BaseChain>
  TypeRegistry& Add(std::string name, std::function<void(TypeBuilder<T>&)> bind = {}) {
    static_assert(std::is_base_of_v<Base, T>);
    auto key = std::type_index(typeid(T));
    if (byType_.count(key)) return *this;
    auto info = std::make_unique<TypeInfo>();
    info->name_ = std::move(name);
    info->base_ = std::is_same_v<Base, Component> ? nullptr : EnsureBase<Base, BaseChain...>(info->name_);
    info->hooks_ = HookBitsOf<T>();
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      info->factory_ = [] { return std::unique_ptr<Component>(new T()); };
    }
    if (bind) {
      TypeBuilder<T> builder(*info);
      bind(builder);
    }
    TypeInfo* raw = info.get();
    byType_[key] = raw;
    byName_[raw->name_] = raw;
    types_.push_back(std::move(info));
    return *this;
  }

  template <class T> const TypeInfo* Find() const {
    auto it = byType_.find(std::type_index(typeid(T)));
    return it == byType_.end() ? nullptr : it->second;
  }
  const TypeInfo* Find(const std::type_info& type) const;
  const TypeInfo* FindByName(std::string_view name) const;

  // The unqualified class name of a type ("game::CatCharacter" -> "CatCharacter").
  static std::string ClassNameOf(const std::type_info& type);

 private:
  // The registered Base of a type being registered, registering it first from
  // Base::Bind when missing.
  template <class Base, class... BaseChain>
  const TypeInfo* EnsureBase(const std::string& derived) {
    if (const TypeInfo* found = Find<Base>()) return found;
    if constexpr (requires { static_cast<void (*)(TypeBuilder<Base>&)>(&Base::Bind); }) {
      Add<Base, BaseChain...>(ClassNameOf(typeid(Base)), static_cast<void (*)(TypeBuilder<Base>&)>(&Base::Bind));
      return Find<Base>();
    } else {
      MissingBase(derived, typeid(Base));
    }
  }
  [[noreturn]] static void MissingBase(const std::string& derived, const std::type_info& base);

  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::type_index, const TypeInfo*> byType_;
  std::unordered_map<std::string, const TypeInfo*> byName_;
};

}  // namespace eng

// Binds a field or an operation under the member's own name, so the scene
// name and the member cannot drift apart:
//   void UI_Lives::Bind(eng::TypeBuilder<UI_Lives>& type) {
//     NL_FIELD(type, LivesText);
//     NL_OP(type, SetLives);
//   }
#define NL_FIELD(builder, member) \
  (builder).Field(#member, &std::remove_reference_t<decltype(builder)>::Type::member)
// A field that must lie within [lo, hi]: NL_FIELD_WITHIN(type, offset, -kMaxCoordinate, kMaxCoordinate).
#define NL_FIELD_WITHIN(builder, member, lo, hi) \
  (builder).Field(#member, &std::remove_reference_t<decltype(builder)>::Type::member, eng::FieldRange{lo, hi})
#define NL_ANIMATABLE(builder, member)                                                      \
  (builder).Animatable(#member, [](typename std::remove_reference_t<decltype(builder)>::Type& c) \
                           -> decltype(auto) { return (c.member); })
#define NL_OP(builder, op) (builder).Op(#op, &std::remove_reference_t<decltype(builder)>::Type::op)
