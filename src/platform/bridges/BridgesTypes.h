#pragma once
namespace eng {
// The component types of the SDK bridges (the desktop's test advert).
void RegisterBridgesTypes();
}  // namespace eng
