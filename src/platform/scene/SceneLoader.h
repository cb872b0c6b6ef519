#pragma once
// Builds scene and template files into the world. Scenes and templates share
// one JSON format (comments allowed):
//
//   {"objects": [
//     {"name": "Cat", "id": 1, "tag": "Player", "layer": "Player", "active": true,
//      "transform": {"position": [0, 1, 0], "rotation": [0, 0, 90], "scale": [1, 1, 1]},
//      "components": [
//        {"type": "CatMover", "id": 2, "enabled": true,
//         "fields": {"speed": 3, "target": {"ref": 3}, "body": {"ref": 1, "component": "Body"}}}],
//      "children": [ ...objects... ]},
//     {"template": "templates/Dog", "id": 3, "name": "Dog", "transform": {"position": [4, 0]}}
//   ]}
//
// "rotation" is Euler degrees (a single number turns about z); "layer" is a
// name or a number. Ids are local to their file and shared by objects and
// components: {"ref": n} names an object (or a component's object), and
// {"ref": n, "component": "Type"} a component (of the object n, or the
// component n). A template entry builds the template's tree in place; its own
// keys override the root's name, tag, layer, active flag and transform, its
// components set fields of the root's component of that type (or add one), and
// its children are added to the root. A component entry of a template entry
// may name a descendant of the copy by "path" ({"type": "Follow", "path":
// "Sky", "fields": {...}}) to set that object's component instead of the root's;
// a child entry may name one ({"name": "Share", "path": "Pause/Panel", ...}) to
// go under it instead of the root. "remove" leaves descendants out of the copy
// ({"template": "templates/HUD", "remove": ["Canvas/Touch"], ...}), so that a
// child can take their place.
//
// A file nests at most kMaxJsonDepth brackets (JsonFile.h), about 127 levels
// of children: that bound keeps the recursive steps over a tree (collecting
// children, copying and destroying objects, printing values) inside the stack.
//
// A build makes every object dormant in the scene it is given (no hook runs),
// so that a file with an error leaves nothing half-entered: errors name the
// file, the object, the component and the field, and say what was expected.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/FieldCodec.h"

namespace eng {

class World;
class SceneObject;
class Component;
class TypeInfo;

// One file being built, a step at a time: a step creates one object with its
// components, or sets the fields of one object's components (after every
// object exists, so references may point forward).
class SceneBuild : private FieldContext {
 public:
  // Parses the text; a syntax error fails the build at once.
  SceneBuild(World& world, std::string file, std::string_view text, uint32_t sceneId);
  ~SceneBuild() override;
  SceneBuild(const SceneBuild&) = delete;
  SceneBuild& operator=(const SceneBuild&) = delete;

  // Does up to maxSteps more steps; false once the build has failed.
  bool Advance(int maxSteps);
  bool Finished() const { return finished_; }
  bool Failed() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }
  int StepsDone() const { return stepsDone_; }
  int StepsTotal() const { return int(nodes_.size()) * 2; }
  int ObjectCount() const { return int(nodes_.size()); }
  // The top-level objects built so far.
  const std::vector<SceneObject*>& Roots() const { return roots_; }
  // Destroys every object built so far (after a failure).
  void Discard();

 private:
  struct Node {
    const nlohmann::json* entry;
    int parent;          // index of the parent node, -1 at the top
    int indexInParent;   // position in the parent's "children" (or in "objects")
    SceneObject* object = nullptr;
    uint32_t firstPending = 0, pendingCount = 0;
  };
  struct Pending {
    const nlohmann::json* entry;
    Component* component;
  };
  struct Target {
    SceneObject* object = nullptr;
    Component* component = nullptr;
  };

  bool Collect(const nlohmann::json& list, int parent, const char* key);
  bool CreateNode(int index);
  bool FillNode(int index);
  SceneObject* Instantiate(const nlohmann::json& entry, SceneObject* parent, int index);
  bool RemoveDescendants(const nlohmann::json& entry, SceneObject& copy, int index);
  bool ApplyObjectKeys(const nlohmann::json& entry, SceneObject& o, int index, bool isTemplate);
  bool ApplyTransform(const nlohmann::json& t, SceneObject& o, int index);
  bool AddComponents(const nlohmann::json& list, SceneObject& o, int index, bool isTemplate);
  bool RegisterId(const nlohmann::json& id, Target target, int index, const std::string& what);
  bool FillComponent(const Pending& p, int index);

  std::string Place(int index) const;
  std::string ObjectPath(int index) const;
  std::string Where(int index) const;  // "file: object '...' (at ...): ", for errors and warnings
  bool Fail(int index, const std::string& what);
  void WarnFormerName(int index, const std::string& component, const std::string& former, const std::string& now);
  SceneObject* DescendantAt(const nlohmann::json& path, SceneObject& copy, int index, const char* example);
  bool FailAt(int index, const std::string& component, const std::string& field, const std::string& what);

  SceneObject* ResolveObject(const nlohmann::json& ref, std::string& error) override;
  Component* ResolveComponent(const nlohmann::json& ref, const TypeInfo* wanted, std::string& error) override;
  const Target* FindId(const nlohmann::json& ref, std::string& error) const;

  World& world_;
  std::string file_;
  uint32_t sceneId_;
  nlohmann::json doc_;
  std::vector<Node> nodes_;
  std::vector<Pending> pending_;
  std::unordered_map<int64_t, Target> ids_;
  std::vector<SceneObject*> roots_;
  SceneObject* holder_ = nullptr;  // parks top-level template copies while they are made
  int created_ = 0, filled_ = 0, stepsDone_ = 0;
  bool finished_ = false;
  std::string error_;
};

class SceneLoader {
 public:
  // Builds a whole file's text into a (dormant) scene; false with the error,
  // and then nothing of the file stays.
  static bool Build(World& world, const std::string& file, std::string_view text, uint32_t sceneId,
                    std::string& error);
  // The same for an asset path without extension ("scenes/Street").
  static bool BuildAsset(World& world, const std::string& path, uint32_t sceneId, std::string& error);
  // A template's tree by asset path, built once into the templates scene and
  // kept; nullptr with the error when it is missing or fails to build.
  static SceneObject* FindTemplate(World& world, const std::string& path, std::string& error);
  static void ForgetTemplates(World& world);
  // Makes the asset store find templates in this world (Assets::Template).
  static void InstallTemplateFinder(World& world);
  // The file of an asset path ("scenes/Street" -> ".../scenes/Street.json"), or empty.
  static std::string FileOf(const std::string& path);
};

}  // namespace eng
