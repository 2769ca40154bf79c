// report.html: one self-contained page (inline CSS, script and SVG, nothing
// fetched) to look through a run: errors, captured frames, notifications,
// the prompt bar, sounds, the camera's path seen from above, and the trace,
// filterable by native.
#pragma once

#include <cstddef>
#include <string>

#include "game/game.h"

namespace sim {

// The page embeds at most this many trace lines and captured frames, so that
// it stays quick to open; it says so when it leaves some out.
inline constexpr size_t kReportTraceLines = 20000;
inline constexpr size_t kReportFrames = 300;

// frames_run: the passes of the frame loop that the run made.
std::string ReportHtml(const Game& game, int frames_run);
void WriteReport(const Game& game, int frames_run, const std::string& path);

// The camera's path seen from above (x to the right, y up) as an SVG element;
// empty when the camera never moved.
std::string CameraPathSvg(const Game& game);
// The camera's speed and field of view over the run's time, as two SVG
// charts; empty when the camera never moved.
std::string CameraMotionSvg(const Game& game);

}  // namespace sim
