// report.html and the frame files: what a run leaves to look through.
#include "capture/report.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "picture_support.h"
#include "test_support.h"

namespace {

// Each search restarts one past the previous match, so overlapping matches count; "aa" is found
// twice in "aaa".
size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

std::string ReadFile(const std::string& path) {
    // Binary mode keeps bytes as written, and a file that fails to open gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Frame 0 carries only one scriptRegister call. Frame 1 carries a sprite, two notifications, a
// sound, a prompt, two camera positions, a simulator error and more trace calls than the report
// embeds.
TEST(Report, ShowsEverySectionAndCapsTheTrace) {
    sim::Game game(test::ScenarioFrom(R"({"frames": 3})"), ".");
    // Only frame 1 is captured, which is why exactly one figure is expected below.
    game.capture_frames = {1};
    game.BeginFrame(0);
    game.TraceHost("scriptRegister", nlohmann::json::array());
    game.EndFrame();
    game.BeginFrame(1);
    game.draw.sprites.push_back(sim::SpriteDraw{"generic_textures", "inkroller_1a", 0.5f, 0.5f,
                                                0.1f, 0.1f, 0.0f, sim::Colour{0, 0, 0, 180}});
    game.draw.order += 's';
    game.world().notifications.push_back({1, "Hud: <Off>"});
    // The "~n~" sequence is expected to become a <br> in the table, with its quotes escaped.
    game.world().notifications.push_back({1, "Quorvel v0.9.8 ~n~by \"Velsbrook\""});
    game.world().sounds.push_back({1, 1, "SELECT", "HUD_SHOP_SOUNDSET"});
    game.world().prompts[4] = sim::Prompt{4, {0x308588E6u}, "Back", true, {}};
    game.camera_path = {{1, {0.0f, 0.0f, 100.0f}}, {2, {10.0f, 5.0f, 101.0f}}};
    game.Error("malformed markup: <p> is never closed");
    // More calls than the page embeds, with a string that is not UTF-8.
    for (size_t k = 0; k < sim::kReportTraceLines + 4; ++k) {
        // Odd k gives DrawText, so the loop makes (kReportTraceLines + 4) / 2 DrawText calls. The
        // byte 0xFF cannot start a UTF-8 sequence.
        game.TraceHost(k % 2 ? "DrawText" : "scriptWait",
                       nlohmann::json::array({std::string("a\xFF<b>")}));
    }
    game.EndFrame();
    // The 2 passed here is the frame count the summary reports, with the default 33 ms frame.
    const std::string html = sim::ReportHtml(game, 2);

    EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(html.find("<p>2 frames of 33 ms"), std::string::npos);
    // The error text is HTML-escaped and prefixed with the frame it was raised in.
    EXPECT_NE(html.find("<li>frame 1: malformed markup: &lt;p&gt; is never closed</li>"),
              std::string::npos);
    EXPECT_NE(html.find("<figure id=\"frame-1\" data-frame=\"1\"><figcaption>Frame 1 (1 sprites"),
              std::string::npos);
    EXPECT_EQ(Count(html, "<figure "), 1u);
    EXPECT_NE(html.find("<title>generic_textures/inkroller_1a</title>"), std::string::npos);
    EXPECT_NE(html.find("<td>Hud: &lt;Off&gt;</td>"), std::string::npos);
    EXPECT_NE(html.find("<td>SELECT</td><td>HUD_SHOP_SOUNDSET</td>"), std::string::npos);
    EXPECT_NE(html.find("<td>Quorvel v0.9.8 <br>by &quot;Velsbrook&quot;</td>"), std::string::npos);
    EXPECT_NE(html.find("<td>Back</td><td class=\"code\"><span title=\"0x308588E6\">Back</span>"
                        "</td><td>yes</td>"),
              std::string::npos);
    EXPECT_NE(html.find("<svg class=\"path\""), std::string::npos);
    EXPECT_NE(html.find("start (1)"), std::string::npos);
    EXPECT_NE(html.find("end (2)"), std::string::npos);

    // The trace: capped, said so, and every native in the filter with its count.
    const size_t total = sim::kReportTraceLines + 5;
    // The total counts the loop's kReportTraceLines + 4 calls plus the one scriptRegister call in
    // frame 0.
    EXPECT_NE(html.find("The first " + std::to_string(sim::kReportTraceLines) + " of " +
                        std::to_string(total) + " calls are embedded"),
              std::string::npos);
    // Only kReportTraceLines table rows are embedded, though every call is counted in the filter
    // options.
    EXPECT_EQ(Count(html, "<tr data-fn="), sim::kReportTraceLines);
    EXPECT_NE(html.find("<option value=\"DrawText\">DrawText (" +
                        std::to_string((sim::kReportTraceLines + 4) / 2) + ")</option>"),
              std::string::npos);
    EXPECT_NE(html.find("<option value=\"scriptRegister\">scriptRegister (1)</option>"),
              std::string::npos);
    // The invalid byte comes back as U+FFFD (bytes EF BF BD). The JSON text is then escaped for
    // HTML, so quotes and angle brackets appear as entities.
    EXPECT_NE(html.find("[&quot;a\xEF\xBF\xBD&lt;b&gt;&quot;]"), std::string::npos);
    EXPECT_NE(html.find("getElementById('trace-fn')"), std::string::npos);

    // Nothing is fetched: no external style, script, image or font.
    for (const char* outside : {"<link", "src=\"http", "src='http", "@import", "url("}) {
        EXPECT_EQ(html.find(outside), std::string::npos) << outside;
    }
}

// With no errors, no captured frame, no camera path and no trace beyond the cap, each section
// prints its empty message, and the trace cap note is absent.
TEST(Report, QuietRunSaysSo) {
    sim::Game game(test::ScenarioFrom("{}"), ".");
    game.BeginFrame(0);
    game.EndFrame();
    const std::string html = sim::ReportHtml(game, 1);
    EXPECT_NE(html.find("<section id=\"errors\"><h2>Simulator errors</h2>\n<p>None.</p>"),
              std::string::npos);
    EXPECT_NE(html.find("No frame was captured"), std::string::npos);
    EXPECT_NE(html.find("No camera was moved."), std::string::npos);
    EXPECT_EQ(html.find("calls are embedded"), std::string::npos);
}

// The page's scripts in a browser: one frame at a time, stepped with the
// buttons; the trace narrowed to one native, or to rows containing a text.
TEST(Report, ScriptsStepThroughFramesAndFilterTheTrace) {
    sim::Game game(test::ScenarioFrom(R"({"frames": 3})"), ".");
    game.capture_frames = {0, 1, 2};
    // All three frames are captured. Alpha is traced in every frame and Beta in frames 1 and 2,
    // which makes five calls in all.
    for (int k = 0; k < 3; ++k) {
        game.BeginFrame(k);
        game.TraceHost("Alpha", nlohmann::json::array({"a" + std::to_string(k)}));
        if (k > 0) game.TraceHost("Beta", nlohmann::json::array({"b" + std::to_string(k)}));
        game.EndFrame();
    }
    // A driver after the page's own script, leaving what it saw on the body.
    const std::string driver = R"(<script>
      var seen = [];
      function visible(list) {
        var n = 0;
        for (var i = 0; i < list.length; i++) if (list[i].style.display !== 'none') n++;
        return n;
      }
      var figures = document.querySelectorAll('#frames figure');
      var rows = document.getElementById('trace-table').tBodies[0].rows;
      seen.push(visible(figures), document.getElementById('frame-label').textContent);
      document.getElementById('frame-next').click();
      seen.push(visible(figures), figures[1].style.display !== 'none');
      seen.push(visible(rows));
      var select = document.getElementById('trace-fn');
      select.value = 'Beta';
      select.onchange();
      seen.push(visible(rows), document.getElementById('trace-shown').textContent);
      select.value = '';
      var search = document.getElementById('trace-text');
      search.value = 'A2';
      search.oninput();
      seen.push(visible(rows));
      document.body.setAttribute('data-seen', seen.join('|'));
    </script></body>)";
    std::string html = sim::ReportHtml(game, 3);
    // The last </body> (7 characters) is replaced, so the driver runs after the page's own script
    // has set up its handlers.
    html.replace(html.rfind("</body>"), 7, driver);
    const std::string page = test::TestOutDir() + "/report.html";
    std::ofstream(page) << html;

    std::string dom;
    // Chromium loads the page, runs both scripts and returns the resulting DOM, where the driver's
    // results sit in data-seen.
    const std::string failed = test::DumpDomWithChromium(page, dom);
    ASSERT_TRUE(failed.empty()) << failed;
    // The expected sequence is: one figure shown, labelled "0 (1 of 3)"; after Next, one figure
    // shown and it is the second; all 5 rows shown; 2 rows for Beta with "2" in the shown count; 1
    // row once the native filter is cleared and "A2" is searched.
    EXPECT_NE(dom.find("data-seen=\"1|0 (1 of 3)|1|true|5|2|2|1\""), std::string::npos)
        << dom.substr(0, 200);
}

// The tool writes the captured frames and the report beside the trace.
TEST(Report, ToolWritesCapturedFramesAndTheReport) {
    const std::string out = test::TestOutDir();
    // The camera starts at frame 2 and flies forward.
    std::ofstream(out + "/fly.json") << R"({
      "frames": 8,
      "events": [
        { "frame": 2, "hold": ["0x6DB8C62F"], "press": ["0xE885EF16"] },
        { "frame": 3, "release": ["0x6DB8C62F"], "axis": { "0xFDA83190": 0 } }
      ]
    })";
    // The simulator binary runs the scenario with --capture 1,3-4, a list and a range that
    // together select frames 1, 3 and 4. Its output is discarded.
    const std::string command = std::string(QUORVEL_SIM_PATH) + " run " + out + "/fly.json --out " +
                                out + "/run --capture 1,3-4 > /dev/null";
    // std::system returns 0 only when the shell's command exits with status 0.
    ASSERT_EQ(std::system(command.c_str()), 0);
    namespace fs = std::filesystem;
    EXPECT_TRUE(fs::exists(out + "/run/frames/0001.svg"));
    EXPECT_TRUE(fs::exists(out + "/run/frames/0003.svg"));
    EXPECT_TRUE(fs::exists(out + "/run/frames/0004.svg"));
    // Frame 2 falls outside "1,3-4", so it has no SVG.
    EXPECT_FALSE(fs::exists(out + "/run/frames/0002.svg"));
    const std::string frame = ReadFile(out + "/run/frames/0003.svg");
    EXPECT_EQ(frame.rfind("<svg ", 0), 0u);
    EXPECT_NE(frame.find("<title>frame 3</title>"), std::string::npos);

    const std::string html = ReadFile(out + "/run/report.html");
    EXPECT_NE(html.find("id=\"frame-1\""), std::string::npos);
    EXPECT_NE(html.find("id=\"frame-4\""), std::string::npos);
    EXPECT_EQ(html.find("id=\"frame-2\""), std::string::npos);
    EXPECT_NE(html.find("8 frames of 33 ms"), std::string::npos);
    EXPECT_NE(html.find("<h2>Simulator errors</h2>\n<p>None.</p>"), std::string::npos)
        << "errors in the run";
    // The camera was on and flew: its path and its legend in the prompt bar.
    EXPECT_NE(html.find("<svg class=\"path\""), std::string::npos);
    // The prompt group comes from frame 3's SVG, after the camera started at frame 2.
    EXPECT_NE(frame.find("<g class=\"prompt\">"), std::string::npos);

    // Without --capture: the report all the same, and no frames.
    const std::string plain = std::string(QUORVEL_SIM_PATH) + " run " + out + "/fly.json --out " +
                              out + "/plain > /dev/null";
    // The same scenario, run without --capture.
    ASSERT_EQ(std::system(plain.c_str()), 0);
    EXPECT_TRUE(fs::exists(out + "/plain/report.html"));
    // Without --capture the frames directory is not created at all.
    EXPECT_FALSE(fs::exists(out + "/plain/frames"));
}

}  // namespace

namespace {

TEST(Report, ChartsTheCameraSpeedAndFieldOfView) {
    // With 50 ms frames, speeds come out as units per frame divided by 0.05 s.
    sim::Game game(test::ScenarioFrom(R"({"frames": 5, "frame_ms": 50})"), ".");
    // With no camera path, the chart is an empty string rather than an empty SVG.
    EXPECT_EQ(sim::CameraMotionSvg(game), "") << "no camera moved";
    // 3 units in one frame, then 4 units over two frames: 60 and 40 units a second.
    game.camera_path = {
        {1, {0.0f, 0.0f, 100.0f}}, {2, {3.0f, 0.0f, 100.0f}}, {4, {3.0f, 4.0f, 100.0f}}};
    // The last fov sample, 30.5, should appear as an axis or value label. Frame 4 at 50 ms gives
    // the "0.2 s" end time.
    game.camera_fov = {{1, 50.0f}, {2, 40.0f}, {4, 30.5f}};
    const std::string svg = sim::CameraMotionSvg(game);
    EXPECT_NE(svg.find(">Camera speed<"), std::string::npos) << svg;
    EXPECT_NE(svg.find(">60<"), std::string::npos) << svg;
    EXPECT_NE(svg.find(">40<"), std::string::npos) << svg;
    EXPECT_NE(svg.find(">Field of view<"), std::string::npos) << svg;
    EXPECT_NE(svg.find(">30.5<"), std::string::npos) << svg;
    EXPECT_NE(svg.find(">0.2 s<"), std::string::npos) << "the last frame's time: " << svg;
    // The report embeds the same chart text unchanged.
    EXPECT_NE(sim::ReportHtml(game, 5).find(svg), std::string::npos);

    // A steady 1 unit a frame for 40 frames, then one jump of 1000 units: the
    // chart keeps the steady pace in view and says it cut the jump.
    game.camera_path.clear();
    // At 50 ms a frame, 1 unit a frame is 20 units a second.
    for (int frame = 0; frame <= 40; ++frame) {
        game.camera_path.push_back({frame, {static_cast<float>(frame), 0.0f, 100.0f}});
    }
    // A 1000-unit jump in one frame would be 20000 units a second. The chart's top stays at 25 (20
    // × 1.25), and the jump is noted as cut.
    game.camera_path.push_back({41, {1040.0f, 0.0f, 100.0f}});
    const std::string jumped = sim::CameraMotionSvg(game);
    EXPECT_NE(jumped.find(">Camera speed (1 jump cut at the top)<"), std::string::npos) << jumped;
    EXPECT_NE(jumped.find(">25<"), std::string::npos)
        << "20 units a second and a quarter: " << jumped;
}

}  // namespace
