// The camera's path seen from above, for the report.
#include <algorithm>
#include <string>

#include "capture/report.h"
#include "capture/svg_util.h"

namespace sim {

// Plots the recorded x and y positions as one polyline in a 480-pixel square with start and end
// markers. It returns an empty string when nothing was recorded. A single position gives a
// one-unit square with both markers on the same spot.
std::string CameraPathSvg(const Game& game) {
    const auto& path = game.camera_path;
    if (path.empty()) return {};

    constexpr double kSize = 480.0;
    constexpr double kMargin = 48.0;
    // The extent starts at the first point. z is tracked only for the height range in the title.
    float min_x = path[0].second.x, max_x = min_x;
    float min_y = path[0].second.y, max_y = min_y;
    float min_z = path[0].second.z, max_z = min_z;
    for (const auto& [frame, p] : path) {
        min_x = std::min(min_x, p.x);
        max_x = std::max(max_x, p.x);
        min_y = std::min(min_y, p.y);
        max_y = std::max(max_y, p.y);
        min_z = std::min(min_z, p.z);
        max_z = std::max(max_z, p.z);
    }
    // One scale for both axes, so the path keeps its shape; a path that hardly
    // moves still gets a square of one unit.
    const double span = std::max({static_cast<double>(max_x) - static_cast<double>(min_x),
                                  static_cast<double>(max_y) - static_cast<double>(min_y), 1.0});
    // The centre of the extent is drawn at the picture's centre, 240.
    const double centre_x = (static_cast<double>(min_x) + static_cast<double>(max_x)) / 2;
    const double centre_y = (static_cast<double>(min_y) + static_cast<double>(max_y)) / 2;
    // The inner square is 384 pixels, so a span of 50 units gives 7.68 pixels per unit.
    const double scale = (kSize - 2 * kMargin) / span;
    // A point at centre_x plus span/2 lands at 240 + 192 = 432, on the dashed square's edge.
    auto sx = [&](float x) { return kSize / 2 + (static_cast<double>(x) - centre_x) * scale; };
    // World y points north: up on the page.
    auto sy = [&](float y) { return kSize / 2 - (static_cast<double>(y) - centre_y) * scale; };

    std::string svg = "<svg class=\"path\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      Num(kSize) + "\" height=\"" + Num(kSize) + "\" viewBox=\"0 0 " + Num(kSize) +
                      " " + Num(kSize) + "\" font-family=\"DejaVu Sans, sans-serif\" " +
                      "font-size=\"12\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"#fbfbf8\" stroke=\"#999\"/>\n";
    // The square that the path's extent is drawn in, with its world coordinates.
    const double lo = kMargin;
    const double hi = kSize - kMargin;
    svg += "<rect x=\"" + Num(lo) + "\" y=\"" + Num(lo) + "\" width=\"" + Num(hi - lo) +
           "\" height=\"" + Num(hi - lo) +
           "\" fill=\"none\" stroke=\"#ccc\" stroke-dasharray=\"4 4\"/>\n";
    // The corner labels span the whole square, so the narrower axis reaches beyond its data. With
    // x from 0 to 100 and y from 10 to 30, the y labels read -30 and 70.
    const double left_x = centre_x - span / 2;
    const double right_x = centre_x + span / 2;
    const double bottom_y = centre_y - span / 2;
    const double top_y = centre_y + span / 2;
    svg += "<text x=\"" + Num(lo) + "\" y=\"" + Num(hi + 16) + "\">x " + Num(left_x) + "</text>";
    svg += "<text x=\"" + Num(hi) + "\" y=\"" + Num(hi + 16) + "\" text-anchor=\"end\">x " +
           Num(right_x) + "</text>";
    svg += "<text x=\"" + Num(lo - 4) + "\" y=\"" + Num(hi) + "\" text-anchor=\"end\">y " +
           Num(bottom_y) + "</text>";
    svg += "<text x=\"" + Num(lo - 4) + "\" y=\"" + Num(lo + 10) + "\" text-anchor=\"end\">y " +
           Num(top_y) + "</text>\n";
    // The frame count is the number of recorded positions, not a frame range.
    svg += "<text x=\"" + Num(kSize / 2) + "\" y=\"20\" text-anchor=\"middle\">north &#8593;, " +
           std::to_string(path.size()) + " frames, height " + Num(min_z) + " to " + Num(max_z) +
           "</text>\n";

    svg += "<polyline fill=\"none\" stroke=\"#1f5fa8\" stroke-width=\"2\" points=\"";
    for (size_t i = 0; i < path.size(); ++i) {
        if (i > 0) svg += ' ';
        svg += Num(sx(path[i].second.x)) + "," + Num(sy(path[i].second.y));
    }
    svg += "\"/>\n";
    // The marker's hover title gives the frame and the full x, y, z. Its label sits 9 right of and
    // 8 above the point.
    auto marker = [&](const std::pair<int, Vec3>& point, const char* colour, const char* what) {
        const Vec3& p = point.second;
        svg += "<circle cx=\"" + Num(sx(p.x)) + "\" cy=\"" + Num(sy(p.y)) + "\" r=\"6\" fill=\"" +
               colour + "\"><title>" + what + ", frame " + std::to_string(point.first) + ": " +
               Num(p.x) + ", " + Num(p.y) + ", " + Num(p.z) + "</title></circle>";
        svg += "<text x=\"" + Num(sx(p.x) + 9) + "\" y=\"" + Num(sy(p.y) - 8) + "\" fill=\"" +
               colour + "\">" + what + " (" + std::to_string(point.first) + ")</text>\n";
    };
    // The end is drawn after the start, so it covers the start when the path returns to its
    // beginning.
    marker(path.front(), "#2a8a2a", "start");
    marker(path.back(), "#b3261e", "end");
    svg += "</svg>\n";
    return svg;
}

}  // namespace sim
