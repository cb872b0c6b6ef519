/*
 * Turns the JSON text of a controller into a ControllerAsset in which names have become indices.
 * Read parses the text and hands the root to a ControllerParser, which reads parameters, then
 * layers, and declares a layer's state names before it reads the states. A problem goes through
 * Fail, which sets a flag; reading mostly carries on, so one run can report many problems, and
 * Parse then returns null. Without problems, a last pass gives the properties driven by the clips
 * their shared binding indices.
 */
#include "platform/assets/JsonFile.h"
#include "platform/animation/ControllerReader.h"

#include <nlohmann/json.hpp>

namespace eng {

namespace {

using nlohmann::json;

bool ParamTypeFromName(const std::string& name, ParamType& out) {
  if (name == "float") out = ParamType::Float;
  else if (name == "int" || name == "integer") out = ParamType::Int;
  else if (name == "bool") out = ParamType::Bool;
  else if (name == "trigger") out = ParamType::Trigger;
  else return false;
  return true;
}

// Serves one Parse: fatal_ is not cleared once set, and the other members are references to the
// constructor's arguments, which must outlive the parser.
class ControllerParser {
 public:
  ControllerParser(const std::string& file, const ClipLoader& loadClip, std::vector<std::string>& errors)
      : file_(file), loadClip_(loadClip), errors_(errors) {}

  std::shared_ptr<ControllerAsset> Parse(const json& root, const std::string& assetPath) {
    auto asset = std::make_shared<ControllerAsset>();
    asset->path = assetPath;
    if (!root.is_object()) {
      Fail("", "expected an object with parameters and layers");
      return nullptr;
    }
    for (auto it = root.begin(); it != root.end(); ++it)
      if (it.key() != "parameters" && it.key() != "layers")
        Fail(it.key(), "unknown key (expected parameters or layers)");
    // Must come before the layers: speed parameters and conditions are resolved with FindParameter
    // while the layers are read. A const json may be indexed with [] only for a key that exists,
    // hence the contains tests here and below.
    if (root.contains("parameters")) ReadParameters(root["parameters"], *asset);
    if (!root.contains("layers") || !root["layers"].is_array() || root["layers"].empty())
      Fail("layers", "expected a list of at least one layer");
    else
      ReadLayers(root["layers"], *asset);
    // Tested before the bindings are built, so BuildBindings runs on an asset whose names were all
    // resolved and whose clips were all loaded.
    if (fatal_) return nullptr;
    BuildBindings(*asset);
    return asset;
  }

 private:
  // Returns false so that a reader can report and leave in one statement. An empty place is left
  // out with its colon, so a message reads either "file: what" or "file: place: what".
  bool Fail(const std::string& place, const std::string& what) {
    errors_.push_back(file_ + ": " + (place.empty() ? "" : place + ": ") + what);
    fatal_ = true;
    return false;
  }

  // ---- parameters ----

  void ReadParameters(const json& v, ControllerAsset& asset) {
    if (!v.is_array()) { Fail("parameters", "expected a list of parameters"); return; }
    for (size_t i = 0; i < v.size(); ++i) ReadParameter(v[i], "parameter " + std::to_string(i), asset);
  }

  // place is taken by value since the name is added to it for later messages. A parameter that
  // fails is not stored, so states or conditions using its name are then reported too.
  bool ReadParameter(const json& v, std::string place, ControllerAsset& asset) {
    if (!v.is_object() || !v.contains("name") || !v["name"].is_string())
      return Fail(place, "expected {\"name\": ..., \"type\": \"float\" | \"int\" | \"bool\" | \"trigger\"}");
    ParamInfo info{v["name"].get<std::string>(), ParamType::Float};
    place += " '" + info.name + "'";
    if (asset.FindParameter(info.name) >= 0) return Fail(place, "a second parameter of that name");
    // The type must be known before the loop: nlohmann::json iterates an object's keys in sorted
    // order, so "default" comes ahead of "type" whatever order the file has.
    if (!v.contains("type") || !v["type"].is_string() || !ParamTypeFromName(v["type"].get<std::string>(), info.type))
      return Fail(place, "type: expected \"float\", \"int\", \"bool\" or \"trigger\"");
    ParamValue value;
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (it.key() == "name" || it.key() == "type") continue;
      if (it.key() != "default") return Fail(place, "unknown key '" + it.key() + "' (expected name, type or default)");
      if (!ReadDefault(it.value(), info.type, value)) return Fail(place, "default: not a value of the parameter's type");
    }
    // The two lists are parallel: a parameter's index in parameters is also its index in defaults.
    // Without a "default" key the value keeps what ParamValue starts with.
    asset.parameters.push_back(std::move(info));
    asset.defaults.push_back(value);
    return true;
  }

  // An int default has to be written as an integer: 3 is accepted, 3.0 is not, because the JSON
  // library stores it as a floating-point number. A trigger takes a boolean, like a bool.
  static bool ReadDefault(const json& v, ParamType type, ParamValue& out) {
    switch (type) {
      case ParamType::Float:
        return JsonFloat(v, out.f);
      case ParamType::Int:
        return v.is_number_integer() && JsonInt(v, out.i);
      case ParamType::Bool:
      case ParamType::Trigger:
        if (!v.is_boolean()) return false;
        out.b = v.get<bool>();
        return true;
    }
    return false;
  }

  // ---- layers and states ----

  void ReadLayers(const json& v, ControllerAsset& asset) {
    for (size_t i = 0; i < v.size(); ++i) {
      LayerDef layer;
      ReadLayer(v[i], "layer " + std::to_string(i), asset, layer);
      asset.layers.push_back(std::move(layer));
    }
  }

  bool ReadLayer(const json& v, std::string place, const ControllerAsset& asset, LayerDef& layer) {
    if (!v.is_object()) return Fail(place, "expected an object with states");
    if (v.contains("name") && v["name"].is_string()) {
      layer.name = v["name"].get<std::string>();
      place += " '" + layer.name + "'";
    }
    for (auto it = v.begin(); it != v.end(); ++it) {
      const std::string& key = it.key();
      if (key != "name" && key != "weight" && key != "default" && key != "states" && key != "anyState")
        Fail(place, "unknown key '" + key + "' (expected name, weight, default, states or anyState)");
    }
    if (v.contains("weight")) {
      const json& w = v["weight"];
      float weight = 0;
      if (!JsonFloat(w, weight) || weight < 0 || weight > 1) Fail(place, "weight: expected a number from 0 to 1");
      else layer.weight = weight;
    }
    if (!v.contains("states") || !v["states"].is_array() || v["states"].empty())
      return Fail(place, "expected a list of at least one state");
    // Stops here if a name is bad, because layer.states would be shorter than the JSON list and
    // the loop below pairs the two by index.
    if (!DeclareStates(v["states"], place, layer)) return false;
    for (size_t i = 0; i < layer.states.size(); ++i) ReadState(v["states"][i], place, asset, layer, layer.states[i]);
    if (v.contains("default")) {
      const json& d = v["default"];
      // A value that is not a string gets -1 like an unknown name, so both end in the same
      // message. Without the key defaultState stays 0, the first state.
      layer.defaultState = d.is_string() ? layer.FindState(d.get<std::string>()) : -1;
      if (layer.defaultState < 0) Fail(place, "default: no state named '" + (d.is_string() ? d.get<std::string>() : d.dump()) + "'");
    }
    if (v.contains("anyState")) ReadTransitions(v["anyState"], place + " any state", asset, layer, true, layer.anyState);
    return true;
  }

  // Names first, so that transitions can lead to states defined after them.
  bool DeclareStates(const json& states, const std::string& place, LayerDef& layer) {
    for (size_t i = 0; i < states.size(); ++i) {
      const json& s = states[i];
      if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || s["name"].get<std::string>().empty())
        return Fail(place + " state " + std::to_string(i), "expected a state with a name");
      StateDef state;
      state.name = s["name"].get<std::string>();
      // Transitions and the default refer to a state by name, so a name must be unique in its
      // layer; FindState would give the first of two.
      if (layer.FindState(state.name) >= 0) return Fail(place + " state '" + state.name + "'", "a second state of that name");
      layer.states.push_back(std::move(state));
    }
    return true;
  }

  void ReadState(const json& v, const std::string& layerPlace, const ControllerAsset& asset, const LayerDef& layer,
                 StateDef& state) {
    const std::string place = layerPlace + " state '" + state.name + "'";
    for (auto it = v.begin(); it != v.end(); ++it) {
      const std::string& key = it.key();
      const json& value = it.value();
      if (key == "name") continue;
      if (key == "clip") ReadClip(value, place, state);
      else if (key == "speed") {
        if (!JsonFloat(value, state.speed)) Fail(place, "speed: expected a number within float range");
      } else if (key == "speedParameter") ReadSpeedParameter(value, place, asset, state);
      else if (key == "transitions") ReadTransitions(value, place, asset, layer, false, state.transitions);
      else Fail(place, "unknown key '" + key + "' (expected name, clip, speed, speedParameter or transitions)");
    }
  }

  // With an empty loader a state naming a clip fails, as it does when the loader gives none. A
  // state without the key keeps a null clip and doesn't come through here.
  void ReadClip(const json& v, const std::string& place, StateDef& state) {
    if (!v.is_string()) { Fail(place, "clip: expected the clip's asset path"); return; }
    const std::string path = v.get<std::string>();
    state.clip = loadClip_ ? loadClip_(path) : nullptr;
    if (!state.clip) Fail(place, "no usable clip '" + path + "'");
  }

  void ReadSpeedParameter(const json& v, const std::string& place, const ControllerAsset& asset, StateDef& state) {
    // dump turns a value that is not a string into text for the message; its index is forced to
    // -1, so the number 5 does not match a parameter named "5".
    const std::string name = v.is_string() ? v.get<std::string>() : v.dump();
    state.speedParameter = v.is_string() ? asset.FindParameter(name) : -1;
    if (state.speedParameter < 0) Fail(place, "speedParameter: unknown parameter '" + name + "'");
    else if (asset.parameters[size_t(state.speedParameter)].type != ParamType::Float)
      Fail(place, "speedParameter: '" + name + "' is not a float parameter");
  }

  // ---- transitions ----

  void ReadTransitions(const json& v, const std::string& place, const ControllerAsset& asset, const LayerDef& layer,
                       bool anyState, std::vector<Transition>& out) {
    if (!v.is_array()) { Fail(place, "transitions: expected a list"); return; }
    for (size_t i = 0; i < v.size(); ++i) {
      Transition t;
      if (ReadTransition(v[i], place + " transition " + std::to_string(i), asset, layer, anyState, t))
        out.push_back(std::move(t));
    }
  }

  bool ReadTransition(const json& v, std::string place, const ControllerAsset& asset, const LayerDef& layer,
                      bool anyState, Transition& t) {
    if (!v.is_object() || !v.contains("to") || !v["to"].is_string())
      return Fail(place, "expected a transition with \"to\": state name");
    const std::string to = v["to"].get<std::string>();
    place += " (to '" + to + "')";
    t.target = layer.FindState(to);
    // An unknown target or a bad value is reported without leaving, so the remaining keys are
    // checked too. Such a transition may still be added to the list, but Parse discards the asset.
    if (t.target < 0) Fail(place, "no state named '" + to + "'");
    for (auto it = v.begin(); it != v.end(); ++it) {
      const std::string& key = it.key();
      const json& value = it.value();
      if (key == "to") continue;
      if (key == "conditions") ReadConditions(value, place, asset, t);
      else if (key == "exitTime") {
        float exit = 0;
        if (!JsonFloat(value, exit) || exit < 0) Fail(place, "exitTime: expected a normalised time of 0 or more");
        else { t.hasExitTime = true; t.exitTime = exit; }
      } else if (key == "blend") {
        float blend = 0;
        if (!JsonFloat(value, blend) || blend < 0) Fail(place, "blend: expected seconds, 0 or more");
        else t.duration = blend;
      } else if (key == "offset") {
        if (!JsonFloat(value, t.offset)) Fail(place, "offset: expected a normalised time");
      } else if (key == "toSelf" && anyState) {
        if (!value.is_boolean()) Fail(place, "toSelf: expected true or false");
        else t.toSelf = value.get<bool>();
      } else {
        Fail(place, "unknown key '" + key + "' (expected to, conditions, exitTime, blend, offset" +
                        (anyState ? ", toSelf)" : ")"));
      }
    }
    // Without either it would fire on every frame.
    const bool conditionsGiven = v.contains("conditions") && v["conditions"].is_array() && !v["conditions"].empty();
    // conditionsGiven looks at the JSON list and not at t.conditions, so conditions that were
    // given but failed to parse don't add this message to their own.
    if (!t.hasExitTime && !conditionsGiven) return Fail(place, "a transition needs conditions or an exit time");
    return true;
  }

  void ReadConditions(const json& v, const std::string& place, const ControllerAsset& asset, Transition& t) {
    if (!v.is_array()) { Fail(place, "conditions: expected a list"); return; }
    for (size_t i = 0; i < v.size(); ++i) {
      Condition c;
      if (ReadCondition(v[i], place + " condition " + std::to_string(i), asset, c)) t.conditions.push_back(c);
    }
  }

  // A trigger takes no test and a bool may leave it out; both then keep the default IsTrue. For a
  // bool, {"parameter": "Grounded"} thus means the same as adding "equals": true, while a float or
  // int without a test is an error.
  bool ReadCondition(const json& v, std::string place, const ControllerAsset& asset, Condition& c) {
    if (!v.is_object() || !v.contains("parameter") || !v["parameter"].is_string())
      return Fail(place, "expected {\"parameter\": name, ...}");
    const std::string name = v["parameter"].get<std::string>();
    c.parameter = asset.FindParameter(name);
    if (c.parameter < 0) return Fail(place, "unknown parameter '" + name + "'");
    place += " ('" + name + "')";
    const ParamType type = asset.parameters[size_t(c.parameter)].type;
    int operators = 0;
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (it.key() == "parameter") continue;
      ++operators;
      if (!ReadTest(it.key(), it.value(), type, c)) return Fail(place, TestHelp(type));
    }
    // Tests overwrite each other in c, so two of them can't be kept: a range such as "greater": 1
    // with "less": 5 has to be written as two conditions.
    if (operators > 1) return Fail(place, "one test per condition");
    if (operators == 0 && (type == ParamType::Float || type == ParamType::Int)) return Fail(place, TestHelp(type));
    return true;
  }

  static bool ReadTest(const std::string& key, const json& value, ParamType type, Condition& c) {
    if (type == ParamType::Trigger) return false;
    if (type == ParamType::Bool) {
      if (key != "equals" || !value.is_boolean()) return false;
      c.test = value.get<bool>() ? Condition::Test::IsTrue : Condition::Test::IsFalse;
      return true;
    }
    if (type == ParamType::Int && !value.is_number_integer()) return false;
    if (!JsonFloat(value, c.threshold)) return false;
    if (key == "greater") c.test = Condition::Test::Greater;
    else if (key == "less") c.test = Condition::Test::Less;
    else if (key == "equals") c.test = Condition::Test::Equals;
    else if (key == "notEquals") c.test = Condition::Test::NotEquals;
    else return false;
    return true;
  }

  static std::string TestHelp(ParamType type) {
    switch (type) {
      case ParamType::Trigger: return "a trigger condition takes no test";
      case ParamType::Bool: return "a bool condition takes \"equals\": true or false";
      case ParamType::Int: return "an int condition takes one of \"greater\", \"less\", \"equals\", \"notEquals\": integer";
      case ParamType::Float: break;
    }
    return "a float condition takes one of \"greater\", \"less\", \"equals\", \"notEquals\": number";
  }

  // ---- what the clips drive ----

  static uint16_t BindingIndex(ControllerAsset& asset, const std::string& path, const PropertyRef& property) {
    // The same target and path share an index, so two states animating one object's property meet
    // in one binding and can be blended there. Otherwise the binding is appended; earlier indices
    // stay valid because nothing is removed.
    for (size_t i = 0; i < asset.bindings.size(); ++i)
      if (asset.bindings[i].property.SameTarget(property) && asset.bindings[i].path == path) return uint16_t(i);
    asset.bindings.push_back({path, property});
    return uint16_t(asset.bindings.size() - 1);
  }

  // Fills trackBindings parallel to the clip's tracks, which is how PoseWriter indexes it. Tracks
  // on properties A, B, A give 0, 1, 0 in an asset without bindings so far; the third finds index
  // 0 among the earlier ones, which sets tracksShareABinding.
  static void BuildBindings(ControllerAsset& asset) {
    for (auto& layer : asset.layers) {
      for (auto& state : layer.states) {
        if (!state.clip) continue;
        for (const auto& track : state.clip->tracks) {
          const uint16_t binding = BindingIndex(asset, track.path, track.property);
          // Has to run before the push below, or a track would match itself and the flag would be
          // set for every clip with a track.
          for (uint16_t earlier : state.trackBindings) state.tracksShareABinding |= earlier == binding;
          state.trackBindings.push_back(binding);
        }
        if (!state.clip->frames.empty())
          state.framesBinding = BindingIndex(asset, state.clip->framesPath, FramesProperty());
      }
    }
  }

  const std::string& file_;
  const ClipLoader& loadClip_;
  std::vector<std::string>& errors_;
  bool fatal_ = false;
};

}  // namespace

std::shared_ptr<ControllerAsset> ControllerReader::Read(std::string_view text, const std::string& assetPath,
                                                        const std::string& file, const ClipLoader& loadClip,
                                                        std::vector<std::string>& errors) {
  json root;
  std::string error;
  if (!ParseJsonFile(text, file, root, error)) {
    errors.push_back(error);
    return nullptr;
  }
  ControllerParser parser(file, loadClip, errors);
  return parser.Parse(root, assetPath);
}

}  // namespace eng
