// A captured frame drawn as an SVG picture: the sprites as coloured,
// translucent shapes placed by their centres (each names its texture in a
// tooltip), the texts as their markup styles them, the prompt bar and the
// notifications on screen.
#pragma once

#include <cstdint>
#include <string>

#include "game/game.h"
#include "game/world.h"

namespace sim {

// The picture's width: the scenario's client width, or 1920 when the scenario
// has no game window. The height is 16:9 of it.
int32_t PictureWidth(const Scenario& scenario);
int32_t PictureHeight(int32_t width);

// One self-contained SVG document of width × PictureHeight(width) pixels.
std::string FrameSvg(const CapturedFrame& frame, int frame_number, int32_t width);

// "frames/0012.svg": where a captured frame goes inside the output folder.
std::string FrameFileName(int frame_number);

// Writes every captured frame of the game under out_dir/frames/.
void WriteFrameFiles(const Game& game, const std::string& out_dir);

}  // namespace sim
