/*
 * Copies a finished or running player's results into one JSON object and returns it as compact
 * text, leaving the player unchanged.
 */
#include "bot/BotReport.h"

#include <nlohmann/json.hpp>

#include "bot/AutoPlayer.h"

namespace bot {

std::string ReportJson(const AutoPlayer& player, uint64_t seed, int frames) {
  nlohmann::json out;
  out["seed"] = seed;
  // Adding 0.5 before the truncating cast rounds to the nearest millisecond: 0.0336 s gives 34,
  // not 33.
  out["reaction_ms"] = int(player.Reaction() * 1000 + 0.5f);
  out["jitter_ms"] = int(player.Jitter() * 1000 + 0.5f);
  out["frames"] = frames;
  out["seconds"] = player.Now();
  out["game_over"] = player.GameOver();
  out["started"] = player.StartedAt();
  out["birds"] = player.BirdsCaught();
  out["speed_every_second"] = player.SpeedSamples();
  // Made an array explicitly so that a run without meetings writes [] rather than null.
  nlohmann::json met = nlohmann::json::array();
  for (const Meeting& m : player.Meetings())
    met.push_back({{"kind", m.kind}, {"answer", m.answer}, {"time", m.time}, {"frame", m.frame}, {"speed", m.speed},
                   {"slack", m.slack}, {"gap", m.gap}, {"killed", m.killed}});
  out["met"] = met;
  nlohmann::json deaths = nlohmann::json::array();
  // The known flag is not written; a death with no obstacle at the cat keeps the kind "unknown".
  for (const Death& d : player.Deaths())
    deaths.push_back({{"kind", d.kind}, {"time", d.time}, {"frame", d.frame}, {"speed", d.speed},
                      {"distance", d.distance}});
  out["deaths"] = deaths;
  return out.dump();
}

}  // namespace bot
