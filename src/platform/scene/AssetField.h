#pragma once
// The one way scene data names an asset: by its path without extension, or
// null. A field of type std::shared_ptr<T> for an asset type T reads through
// Assets::TryLoad<T>; T says what its field takes and what stands in for a
// path with nothing behind it:
//   static constexpr const char* kFieldTypeName = "a sprite path such as ..., or null";
//   static std::shared_ptr<T> Missing(const std::string& path, const std::string& why);  // logs
#include <memory>
#include <string>
#include <type_traits>

#include "platform/assets/Assets.h"
#include "platform/scene/FieldCodec.h"

namespace eng {

template <class T, class = void> struct IsSceneAsset : std::false_type {};
template <class T>
struct IsSceneAsset<T, std::void_t<decltype(T::kFieldTypeName), decltype(T::Missing(std::string(), std::string()))>>
    : std::true_type {};

template <class T> struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<IsSceneAsset<T>::value>> {
  static const char* TypeName() { return T::kFieldTypeName; }
  static bool Read(std::shared_ptr<T>& v, const nlohmann::json& j, FieldContext&, std::string& err) {
    if (j.is_null()) {
      v = nullptr;
      return true;
    }
    if (!j.is_string()) {
      err = std::string("expected ") + TypeName();
      return false;
    }
    const std::string& path = j.get_ref<const std::string&>();
    std::string why;
    v = Assets::TryLoad<T>(path, why);
    if (!v) v = T::Missing(path, why);
    return true;
  }
  static nlohmann::json Describe(const std::shared_ptr<T>& v) {
    return v ? nlohmann::json(v->Path()) : nlohmann::json(nullptr);
  }
  static void Copy(std::shared_ptr<T>& d, const std::shared_ptr<T>& s, const CloneMap&) { d = s; }
};

}  // namespace eng
