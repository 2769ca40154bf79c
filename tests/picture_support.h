// Looking at pages and pictures in tests: headless Chromium renders an SVG or
// HTML file to PNG, or runs a page's scripts and gives back its document; a
// PNG is read back into pixels to measure regions of it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // row by row, 4 bytes a pixel
};

// Renders the file with headless Chromium at width × height into png_path.
// Returns an empty string, or what went wrong (Chromium missing included:
// tools/deps.sh installs it, and a test that needs it fails without it).
std::string RenderWithChromium(const std::string& file, const std::string& png_path, int width,
                               int height);

// Loads the file in headless Chromium, runs its scripts, and puts the
// document as it then stands into dom. Returns an empty string, or what went
// wrong.
std::string DumpDomWithChromium(const std::string& file, std::string& dom);

// Reads a PNG file; returns an empty string, or what went wrong.
std::string ReadPng(const std::string& path, Picture& picture);

// What a rectangle of a picture holds, [x0, x1) × [y0, y1).
struct RegionStats {
    int pixels = 0;
    double mean_luma = 0.0;  // 0..255
    int bright = 0;          // pixels with every channel at 200 or more
    int red = 0;             // pixels clearly red: r ≥ 120, g and b ≤ 60
    int distinct = 0;        // distinct colours, up to 256 counted
};
RegionStats Measure(const Picture& picture, int x0, int y0, int x1, int y1);

// A saved SVG rendered to a PNG beside it and read back; the test fails (and
// the returned picture is empty) when any step does not work.
Picture RenderSvgToPicture(const std::string& svg_path, int width, int height);

}  // namespace test
