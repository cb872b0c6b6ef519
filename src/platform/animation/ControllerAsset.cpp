/*
 * Looks up a state or a parameter by its exact name with a linear search, giving its index, or -1
 * if nothing matches.
 */
#include "platform/animation/ControllerAsset.h"

namespace eng {

int LayerDef::FindState(std::string_view stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return int(i);
  return -1;
}

int ControllerAsset::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return int(i);
  return -1;
}

}  // namespace eng
