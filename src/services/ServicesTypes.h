#pragma once
namespace game {
// The ad scheduling and push holder types.
void RegisterServicesTypes();
}  // namespace game
