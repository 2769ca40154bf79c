// What a run leaves behind: the trace and the world at the end.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "game/game.h"

namespace sim {

// One line of trace.jsonl.
nlohmann::ordered_json TraceJson(const TraceEntry& entry);
void WriteTrace(const Game& game, const std::string& path);

// The world at the end of a run, as state.json shows it.
nlohmann::json StateJson(const Game& game);
void WriteState(const Game& game, const std::string& path);

// Where the script keeps its settings file in this run.
std::string SettingsFilePath(const Game& game);

}  // namespace sim
