/*
 * Renders files with headless Chromium and reads the screenshots back for picture tests, then
 * counts pixel features in rectangles of them. RenderSvgToPicture chains RenderWithChromium and
 * ReadPng, turning either's error text into a test failure. The other functions return an empty
 * string on success and a message on failure. Each Chromium run gets a fresh profile directory,
 * removed before and after the run, and its stderr log is quoted back when the run fails.
 */
#include "picture_support.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace test {

namespace {

constexpr const char* kChromium = "/usr/bin/chromium";

// Single-quotes text for the shell, closing the quotes around each embedded quote: it's becomes
// 'it'\''s'.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

// Runs headless Chromium on the file with the given extra arguments, its
// standard output into stdout_path; a fresh profile beside that file.
std::string RunChromium(const std::string& file, const std::string& arguments,
                        const std::filesystem::path& stdout_path) {
    namespace fs = std::filesystem;
    if (!fs::exists(kChromium)) {
        return std::string(kChromium) + " is missing; tools/deps.sh installs chromium";
    }
    // For out/a.png.out the profile is out/a.png-chromium-profile and the log
    // out/a.png-chromium.log.
    const fs::path base = stdout_path.parent_path() / stdout_path.stem();
    const fs::path profile = base.string() + "-chromium-profile";
    const fs::path log = base.string() + "-chromium.log";
    // Removes a profile left by an earlier run so the browser starts fresh.
    fs::remove_all(profile);
    // timeout ends a hung browser after 120 seconds, which then shows as a non-zero status below.
    const std::string command =
        std::string("timeout 120 ") + kChromium +
        " --headless --no-sandbox --disable-gpu --disable-quic --no-first-run"
        " --disable-background-networking --disable-component-update --disable-sync"
        " --hide-scrollbars --user-data-dir=" +
        Quoted(profile.string()) + " " + arguments + " " +
        Quoted("file://" + fs::absolute(file).string()) + " >" + Quoted(stdout_path.string()) +
        " 2>" + Quoted(log.string());
    const int status = std::system(command.c_str());
    fs::remove_all(profile);
    // On failure the log's whole text goes into the returned message.
    if (status != 0) {
        std::ifstream in(log);
        const std::string output((std::istreambuf_iterator<char>(in)), {});
        return "chromium failed (status " + std::to_string(status) + "):\n" + output;
    }
    return {};
}

}  // namespace

std::string RenderWithChromium(const std::string& file, const std::string& png_path, int width,
                               int height) {
    namespace fs = std::filesystem;
    const fs::path png = fs::absolute(png_path);
    // Removing the old screenshot first keeps a stale file from passing the existence check below.
    fs::remove(png);
    const std::string failed =
        RunChromium(file,
                    "--screenshot=" + Quoted(png.string()) +
                        " --window-size=" + std::to_string(width) + "," + std::to_string(height),
                    png.string() + ".out");
    if (!failed.empty()) return failed;
    if (!fs::exists(png)) return "chromium did not write " + png.string();
    return {};
}

std::string DumpDomWithChromium(const std::string& file, std::string& dom) {
    // The dump is written beside the input as file.dom. An empty dump counts as failure.
    const std::filesystem::path out = std::filesystem::absolute(file).string() + ".dom";
    const std::string failed = RunChromium(file, "--dump-dom", out);
    if (!failed.empty()) return failed;
    std::ifstream in(out, std::ios::binary);
    dom.assign(std::istreambuf_iterator<char>(in), {});
    return dom.empty() ? "chromium gave back no document" : std::string();
}

std::string ReadPng(const std::string& path, Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return path + ": " + image.message;
    }
    // The format is set to RGBA before the finish call, so the buffer holds 4 bytes per pixel, and
    // row stride 0 means packed rows.
    image.format = PNG_FORMAT_RGBA;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgba.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
        const std::string message = image.message;
        png_image_free(&image);
        return path + ": " + message;
    }
    return {};
}

// The rectangle is half-open, x0 to x1 - 1 and y0 to y1 - 1, and clamped to the picture. An empty
// rectangle gives zero pixels and mean_luma 0.
RegionStats Measure(const Picture& picture, int x0, int y0, int x1, int y1) {
    RegionStats stats;
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, picture.width);
    y1 = std::min(y1, picture.height);
    double luma = 0.0;
    std::set<uint32_t> colours;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4];
            const int r = p[0], g = p[1], b = p[2];
            ++stats.pixels;
            // Weighted luma: pure red (255, 0, 0) adds 76.245 and counts as red but not bright.
            luma += 0.299 * r + 0.587 * g + 0.114 * b;
            if (r >= 200 && g >= 200 && b >= 200) ++stats.bright;
            if (r >= 120 && g <= 60 && b <= 60) ++stats.red;
            // The distinct colour set stops growing at 256, so 256 means 256 or more.
            if (colours.size() < 256) colours.insert(static_cast<uint32_t>(r << 16 | g << 8 | b));
        }
    }
    stats.mean_luma = stats.pixels > 0 ? luma / stats.pixels : 0.0;
    stats.distinct = static_cast<int>(colours.size());
    return stats;
}

Picture RenderSvgToPicture(const std::string& svg_path, int width, int height) {
    // The screenshot goes beside the SVG with a .png extension, and an error gives back an empty
    // Picture.
    const std::string png_path = std::filesystem::path(svg_path).replace_extension(".png").string();
    Picture picture;
    const std::string rendered = RenderWithChromium(svg_path, png_path, width, height);
    if (!rendered.empty()) {
        ADD_FAILURE() << rendered;
        return {};
    }
    const std::string read = ReadPng(png_path, picture);
    if (!read.empty()) {
        ADD_FAILURE() << read;
        return {};
    }
    EXPECT_EQ(picture.width, width) << png_path;
    EXPECT_EQ(picture.height, height) << png_path;
    return picture;
}

}  // namespace test
