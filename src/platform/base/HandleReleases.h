#pragma once
// How many handles the object and component tables have freed so far in the
// process. A pointer taken from a handle stays good while this count stays
// the same, so a hot loop may keep pointers and resolve again only when it moves.
#include <cstdint>

namespace eng {

uint64_t HandleReleases();

}  // namespace eng
