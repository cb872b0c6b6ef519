/*
 * Registers the test advert's component type, with its Bind function, in the type registry.
 */
#include "platform/bridges/BridgesTypes.h"

#include "platform/bridges/desktop/TestAdvertScreen.h"
#include "platform/scene/TypeRegistry.h"

namespace eng {

void RegisterBridgesTypes() {
  TypeRegistry::Get().Add<TestAdvertScreen>("TestAdvertScreen", &TestAdvertScreen::Bind);
}

}  // namespace eng
