// The camera's speed and field of view over time, for the report: a smooth
// glide shows as smooth curves, a jerk as a spike.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "capture/report.h"
#include "capture/svg_util.h"

namespace sim {

namespace {

using Series = std::vector<std::pair<double, double>>;  // seconds, value

// The top of the speed chart: a camera put somewhere at once (a path starting
// at its first keyframe, a view reached without a glide) moves far in one
// frame, and a spike that tall would flatten every glide around it. When the
// fastest sample is more than four times the 95th percentile, the chart stops
// a quarter above that percentile and what stands above is cut.
double SpeedChartTop(const Series& speed) {
    std::vector<double> values;
    for (const auto& point : speed) values.push_back(point.second);
    std::sort(values.begin(), values.end());
    const double p95 = values[(values.size() - 1) * 95 / 100];
    const double fastest = values.back();
    return p95 > 0.0 && fastest > 4.0 * p95 ? p95 * 1.25 : fastest;
}

// One line chart with its value range and time range written at its edges;
// values above top (when given) are drawn at the top and counted in the title.
std::string Chart(std::string title, const std::string& unit, Series series,
                  double top = HUGE_VAL) {
    int cut = 0;
    for (auto& point : series) {
        if (point.second > top) {
            point.second = top;
            ++cut;
        }
    }
    if (cut > 0) {
        title += " (" + std::to_string(cut) + (cut == 1 ? " jump" : " jumps") + " cut at the top)";
    }
    constexpr double kWidth = 480.0;
    constexpr double kHeight = 180.0;
    constexpr double kLeft = 56.0;
    constexpr double kRight = 12.0;
    constexpr double kTop = 28.0;
    constexpr double kBottom = 28.0;
    double t0 = series.front().first, t1 = t0;
    double v0 = series.front().second, v1 = v0;
    for (const auto& [t, v] : series) {
        t0 = std::min(t0, t);
        t1 = std::max(t1, t);
        v0 = std::min(v0, v);
        v1 = std::max(v1, v);
    }
    // A flat series still gets a band to sit in.
    if (v1 - v0 < 1e-6) {
        v0 -= 1.0;
        v1 += 1.0;
    }
    const double time_span = std::max(t1 - t0, 1e-6);
    auto sx = [&](double t) { return kLeft + (t - t0) / time_span * (kWidth - kLeft - kRight); };
    auto sy = [&](double v) {
        return kHeight - kBottom - (v - v0) / (v1 - v0) * (kHeight - kTop - kBottom);
    };

    std::string svg = "<svg class=\"chart\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      Num(kWidth) + "\" height=\"" + Num(kHeight) + "\" viewBox=\"0 0 " +
                      Num(kWidth) + " " + Num(kHeight) +
                      "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"12\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"#fbfbf8\" stroke=\"#999\"/>\n";
    svg += "<text x=\"" + Num(kWidth / 2) + "\" y=\"18\" text-anchor=\"middle\">" + title +
           "</text>\n";
    svg += "<text x=\"" + Num(kLeft - 4) + "\" y=\"" + Num(kTop + 10) + "\" text-anchor=\"end\">" +
           Num(v1) + "</text>";
    svg += "<text x=\"" + Num(kLeft - 4) + "\" y=\"" + Num(kHeight - kBottom) +
           "\" text-anchor=\"end\">" + Num(v0) + "</text>";
    svg += "<text x=\"" + Num(kLeft) + "\" y=\"" + Num(kHeight - 8) + "\">" + Num(t0) + " s</text>";
    svg += "<text x=\"" + Num(kWidth - kRight) + "\" y=\"" + Num(kHeight - 8) +
           "\" text-anchor=\"end\">" + Num(t1) + " s</text>";
    svg += "<text x=\"" + Num(kWidth / 2) + "\" y=\"" + Num(kHeight - 8) +
           "\" text-anchor=\"middle\">" + unit + "</text>\n";
    svg += "<polyline fill=\"none\" stroke=\"#1f5fa8\" stroke-width=\"1.5\" points=\"";
    for (size_t i = 0; i < series.size(); ++i) {
        if (i > 0) svg += ' ';
        svg += Num(sx(series[i].first)) + "," + Num(sy(series[i].second));
    }
    svg += "\"/>\n</svg>\n";
    return svg;
}

}  // namespace

std::string CameraMotionSvg(const Game& game) {
    const auto& path = game.camera_path;
    if (path.size() < 2) return {};
    const double seconds_per_frame = game.scenario().frame_ms / 1000.0;
    // Speed between consecutive recorded positions, placed at the later one.
    Series speed;
    for (size_t i = 1; i < path.size(); ++i) {
        const Vec3& a = path[i - 1].second;
        const Vec3& b = path[i].second;
        const double dx = static_cast<double>(b.x) - static_cast<double>(a.x);
        const double dy = static_cast<double>(b.y) - static_cast<double>(a.y);
        const double dz = static_cast<double>(b.z) - static_cast<double>(a.z);
        const double dt = (path[i].first - path[i - 1].first) * seconds_per_frame;
        if (dt <= 0.0) continue;
        speed.emplace_back(path[i].first * seconds_per_frame,
                           std::sqrt(dx * dx + dy * dy + dz * dz) / dt);
    }
    std::string svg;
    if (!speed.empty()) {
        svg += Chart("Camera speed", "units per second", speed, SpeedChartTop(speed));
    }
    Series fov;
    for (const auto& [frame, value] : game.camera_fov) {
        fov.emplace_back(frame * seconds_per_frame, value);
    }
    if (!fov.empty()) svg += Chart("Field of view", "degrees", fov);
    return svg;
}

}  // namespace sim
