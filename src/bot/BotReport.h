#pragma once
// What one autoplayed run met, as a JSON document: the seed, the bot's
// reaction time and timing error, how long the run went, the level's speed
// each second, every obstacle that reached the cat (kind, time, frame, speed,
// slack, gap, killed) and every death (kind, time, frame, speed, distance).
#include <cstdint>
#include <string>

namespace bot {

class AutoPlayer;

std::string ReportJson(const AutoPlayer& player, uint64_t seed, int frames);

}  // namespace bot
