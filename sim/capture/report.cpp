/*
 * Builds one HTML page that describes a finished run of a Game, and writes it to a file.
 * ReportHtml writes the head with the inline style and a summary line, then calls the section
 * writers in a fixed order, each appending its section to the same string, and ends with the
 * inline script. The script finds its elements by the ids that these writers emit (frame-viewer,
 * frame-slider, frame-label, trace-fn, trace-text, trace-shown, trace-table, and the frame-N
 * figure ids), so an id renamed on one side only breaks the viewer or the filter. Captured frames
 * and trace rows are cut at kReportFrames and kReportTraceLines, and the page notes each cut.
 */
#include "capture/report.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>

#include "capture/control_roles.h"
#include "capture/frame_svg.h"
#include "capture/markup_parse.h"
#include "capture/svg_util.h"

namespace sim {
namespace {

// Inline CSS, so the page fetches nothing; the classes it styles (note, errors, code, frames,
// index, viewer, filter) are the ones the section writers put on their elements.
constexpr const char* kStyle = R"(
body { font: 14px/1.4 "DejaVu Sans", Arial, sans-serif; margin: 1.5em; color: #222;
       background: #f4f3ef; }
h1 { font-size: 1.5em; margin: 0 0 .3em; }
h2 { font-size: 1.15em; margin: 1.6em 0 .5em; border-bottom: 1px solid #bbb; }
nav a { margin-right: 1em; }
.note { color: #666; }
.errors li { color: #a00; font-family: "DejaVu Sans Mono", monospace; }
table { border-collapse: collapse; background: #fff; }
th, td { border: 1px solid #ccc; padding: 2px 6px; text-align: left; vertical-align: top; }
td.code, td.code * { font-family: "DejaVu Sans Mono", monospace; font-size: 12px; }
.frames figure { margin: 0 0 1.2em; }
.frames figcaption { font-weight: bold; margin-bottom: .2em; }
.frames svg { width: 100%; max-width: 960px; height: auto; display: block; border: 1px solid #888; }
.index a { display: inline-block; min-width: 2.5em; }
.viewer { margin: .4em 0; }
.viewer input { width: 40em; max-width: 60%; vertical-align: middle; }
.filter { margin: .4em 0; }
.filter select, .filter input { font: inherit; margin-right: 1em; }
)";

// One captured frame at a time, chosen with the slider, the buttons, the arrow
// keys or the index; and only the trace rows of the chosen native containing
// the typed text. Without scripts every frame and row simply shows.
constexpr const char* kScript = R"(
(function () {
  var figures = document.querySelectorAll('#frames figure');
  if (!figures.length) return;
  var slider = document.getElementById('frame-slider');
  var label = document.getElementById('frame-label');
  var current = 0;
  document.getElementById('frame-viewer').hidden = false;
  slider.max = figures.length - 1;
  function show(i) {
    current = Math.max(0, Math.min(figures.length - 1, i));
    slider.value = current;
    for (var k = 0; k < figures.length; k++) figures[k].style.display = k === current ? '' : 'none';
    label.textContent = figures[current].getAttribute('data-frame') + ' (' + (current + 1) +
                        ' of ' + figures.length + ')';
  }
  function fromHash() {
    for (var k = 0; k < figures.length; k++) {
      if ('#' + figures[k].id === location.hash) { show(k); return true; }
    }
    return false;
  }
  slider.oninput = function () { show(+slider.value); };
  document.getElementById('frame-prev').onclick = function () { show(current - 1); };
  document.getElementById('frame-next').onclick = function () { show(current + 1); };
  window.addEventListener('hashchange', fromHash);
  if (!fromHash()) show(0);
})();
(function () {
  var select = document.getElementById('trace-fn');
  var search = document.getElementById('trace-text');
  var shown = document.getElementById('trace-shown');
  var rows = document.getElementById('trace-table').tBodies[0].rows;
  function apply() {
    var fn = select.value, text = search.value.toLowerCase(), count = 0;
    for (var i = 0; i < rows.length; i++) {
      var row = rows[i];
      var ok = (!fn || row.getAttribute('data-fn') === fn) &&
               (!text || row.textContent.toLowerCase().indexOf(text) >= 0);
      row.style.display = ok ? '' : 'none';
      if (ok) count++;
    }
    shown.textContent = count;
  }
  select.onchange = apply;
  search.oninput = apply;
  apply();
})();
)";

std::string Json(const nlohmann::json& value) {
    // Script strings need not be valid UTF-8; the page shows a replacement instead.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Always eight uppercase hex digits, zero-padded, after "0x": 0x1F gives "0x0000001F". That is ten
// characters and the terminator, well within the buffer.
std::string Hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

// A text as the game shows it, its lines broken where ~n~ breaks them.
std::string ShownHtml(const std::string& text) {
    // Each line is escaped on its own and the lines are joined with <br>, so the escaping never
    // touches the break tags: per ShownLines, "A~n~B<" becomes "A<br>B&lt;".
    std::string html;
    for (const std::string& line : ShownLines(text)) {
        if (!html.empty()) html += "<br>";
        html += XmlEscape(line);
    }
    return html;
}

// Every message is escaped before it goes into the list; Game::Error has already prefixed each one
// with its frame.
void Errors(const Game& game, std::string& html) {
    html += "<section id=\"errors\"><h2>Simulator errors</h2>\n";
    if (game.errors.empty()) {
        html += "<p>None.</p>\n";
    } else {
        html += "<ul class=\"errors\">\n";
        for (const std::string& error : game.errors) html += "<li>" + XmlEscape(error) + "</li>\n";
        html += "</ul>\n";
    }
    html += "</section>\n";
}

// Writes three parts in order: an index of links, a viewer bar that starts hidden, and one figure
// per embedded frame. Without the script the bar stays hidden and every figure shows. Each
// figure's id "frame-N" is both the target of the index links and what the script matches against
// location.hash, and data-frame supplies the script's label text.
void Frames(const Game& game, std::string& html) {
    html += "<section id=\"frames\" class=\"frames\"><h2>Captured frames</h2>\n";
    if (game.captured.empty()) {
        html +=
            "<p>No frame was captured (quorvel-sim run ... --capture all, or --capture "
            "10,20-30).</p>\n</section>\n";
        return;
    }
    const size_t embedded = std::min(game.captured.size(), kReportFrames);
    // Only a cut page gets the note; every captured frame is still counted in the message.
    if (embedded < game.captured.size()) {
        html += "<p class=\"note\">The first " + std::to_string(embedded) + " of " +
                std::to_string(game.captured.size()) +
                " captured frames are shown here; every one is in frames/.</p>\n";
    }
    html += "<p class=\"index\">";
    size_t count = 0;
    for (const auto& [number, frame] : game.captured) {
        // The counter is compared before it is incremented, so exactly `embedded` entries pass.
        // With embedded 2, the entries seen at counts 0 and 1 are written, and the third stops the
        // loop at 2 == 2.
        if (count++ == embedded) break;
        const std::string n = std::to_string(number);
        html += "<a href=\"#frame-" + n + "\">" + n + "</a> ";
    }
    html += "</p>\n";
    html +=
        "<div class=\"viewer\" id=\"frame-viewer\" hidden><button id=\"frame-prev\">"
        "&#9664;</button> <input id=\"frame-slider\" type=\"range\" min=\"0\" value=\"0\"> "
        "<button id=\"frame-next\">&#9654;</button> Frame <span id=\"frame-label\">"
        "</span></div>\n";
    // Worked out once for the page and passed to every FrameSvg, so all figures share one picture
    // width.
    const int32_t width = PictureWidth(game.scenario());
    // Reset because the figure loop reuses the index loop's counter and must stop at the same
    // entry.
    count = 0;
    for (const auto& [number, frame] : game.captured) {
        if (count++ == embedded) break;
        const std::string n = std::to_string(number);
        html += "<figure id=\"frame-" + n + "\" data-frame=\"" + n + "\"><figcaption>Frame " + n +
                " (" + std::to_string(frame.draw.sprites.size()) + " sprites, " +
                std::to_string(frame.draw.texts.size()) + " texts, " +
                std::to_string(frame.prompts.size()) + " prompts, " +
                std::to_string(frame.notifications.size()) + " notifications)</figcaption>\n";
        html += FrameSvg(frame, number, width);
        html += "</figure>\n";
    }
    html += "</section>\n";
}

// Lists every notification in the world with the frame it was raised in, not only those a captured
// frame still showed; ShownHtml breaks each text where ~n~ does.
void Notifications(const Game& game, std::string& html) {
    html += "<section id=\"notifications\"><h2>Notifications</h2>\n";
    const auto& notifications = game.world().notifications;
    if (notifications.empty()) {
        html += "<p>None.</p>\n";
    } else {
        html += "<table><thead><tr><th>frame</th><th>text</th></tr></thead><tbody>\n";
        for (const Notification& n : notifications) {
            html += "<tr><td>" + std::to_string(n.frame) + "</td><td>" + ShownHtml(n.text) +
                    "</td></tr>\n";
        }
        html += "</tbody></table>\n";
    }
    html += "</section>\n";
}

// Lists the prompts as they stand when the run ends, hidden ones included, and the last column
// says whether each is visible.
void PromptBar(const Game& game, std::string& html) {
    html += "<section id=\"prompts\"><h2>Prompt bar at the end of the run</h2>\n";
    const auto& prompts = game.world().prompts;
    if (prompts.empty()) {
        html += "<p>No prompt.</p>\n";
    } else {
        html +=
            "<table><thead><tr><th>handle</th><th>label</th><th>controls</th>"
            "<th>visible</th></tr></thead><tbody>\n";
        for (const auto& [handle, prompt] : prompts) {
            // Each control by its role, its hash beside it on hovering.
            std::string controls;
            for (uint32_t control : prompt.controls) {
                // The first control gets no leading comma. The span's title carries the control's
                // hash in hex, shown on hovering, and ControlName's role name is escaped as the
                // span's text.
                controls += (controls.empty() ? "<span title=\"" : ", <span title=\"") +
                            Hex(control) + "\">" + XmlEscape(ControlName(control)) + "</span>";
            }
            html += "<tr><td>" + std::to_string(handle) + "</td><td>" + ShownHtml(prompt.label) +
                    "</td><td class=\"code\">" + controls + "</td><td>" +
                    (prompt.visible ? "yes" : "no") + "</td></tr>\n";
        }
        html += "</tbody></table>\n";
    }
    html += "</section>\n";
}

// One row per recorded sound in recorded order; the names and sets are escaped, since the script
// chose them.
void Sounds(const Game& game, std::string& html) {
    html += "<section id=\"sounds\"><h2>Sounds</h2>\n";
    const auto& sounds = game.world().sounds;
    if (sounds.empty()) {
        html += "<p>None.</p>\n";
    } else {
        html +=
            "<table><thead><tr><th>frame</th><th>name</th><th>set</th><th>id</th></tr>"
            "</thead><tbody>\n";
        for (const Sound& s : sounds) {
            html += "<tr><td>" + std::to_string(s.frame) + "</td><td>" + XmlEscape(s.name) +
                    "</td><td>" + XmlEscape(s.set) + "</td><td>" + std::to_string(s.id) +
                    "</td></tr>\n";
        }
        html += "</tbody></table>\n";
    }
    html += "</section>\n";
}

// An empty plot means the camera never moved, so a sentence stands in for it. CameraMotionSvg is
// appended without a check because it is empty in that same case.
void CameraPath(const Game& game, std::string& html) {
    html += "<section id=\"camera\"><h2>Camera path, seen from above</h2>\n";
    const std::string plot = CameraPathSvg(game);
    html += plot.empty() ? "<p>No camera was moved.</p>\n" : plot;
    html += CameraMotionSvg(game);
    html += "</section>\n";
}

void Trace(const Game& game, std::string& html) {
    html += "<section id=\"trace\"><h2>Trace</h2>\n";
    // Rows past this count stay out of the page, yet the counts below and the summary still count
    // every call.
    const size_t embedded = std::min(game.trace.size(), kReportTraceLines);
    if (embedded < game.trace.size()) {
        html += "<p class=\"note\">The first " + std::to_string(embedded) + " of " +
                std::to_string(game.trace.size()) +
                " calls are embedded here; the whole trace is in trace.jsonl.</p>\n";
    }
    // Counted over the whole trace rather than the embedded rows, so an option's count can exceed
    // the rows the filter can show. The map also lists the natives in sorted order.
    std::map<std::string, size_t> counts;
    for (const TraceEntry& entry : game.trace) ++counts[entry.fn];
    html += "<div class=\"filter\"><label>Native <select id=\"trace-fn\"><option value=\"\">all (" +
            std::to_string(game.trace.size()) + ")</option>";
    for (const auto& [fn, count] : counts) {
        html += "<option value=\"" + XmlEscape(fn) + "\">" + XmlEscape(fn) + " (" +
                std::to_string(count) + ")</option>";
    }
    // The initial count is the number of embedded rows; the script's apply() rewrites it as soon
    // as it runs.
    html +=
        "</select></label><label>Containing <input id=\"trace-text\" type=\"search\">"
        "</label><span id=\"trace-shown\">" +
        std::to_string(embedded) + "</span> rows shown</div>\n";
    html +=
        "<table id=\"trace-table\"><thead><tr><th>frame</th><th>native</th><th>arguments</th>"
        "<th>result</th></tr></thead><tbody>\n";
    for (size_t i = 0; i < embedded; ++i) {
        const TraceEntry& entry = game.trace[i];
        // data-fn holds the escaped name, and the browser unescapes it, so getAttribute in the
        // script returns the same text as the matching option's value.
        html += "<tr data-fn=\"" + XmlEscape(entry.fn) + "\"><td>" + std::to_string(entry.frame) +
                "</td><td>" + XmlEscape(entry.fn) + "</td><td class=\"code\">" +
                XmlEscape(Json(entry.args)) + "</td><td class=\"code\">" +
                (entry.ret.is_null() ? "" : XmlEscape(Json(entry.ret))) + "</td></tr>\n";
    }
    html += "</tbody></table>\n</section>\n";
}

}  // namespace

// The summary takes frames_run from the caller, since the Game object alone does not record how
// many loop passes were made.
std::string ReportHtml(const Game& game, int frames_run) {
    const Scenario& scenario = game.scenario();
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
        "<title>Quorvel run report</title><style>";
    html += kStyle;
    html += "</style></head><body>\n<h1>Quorvel run report</h1>\n";
    // The client width is optional in the scenario, and when it is absent the summary says there
    // is no game window.
    const std::string width = scenario.client_width
                                  ? std::to_string(*scenario.client_width) + " pixels"
                                  : std::string("none (no game window)");
    html += "<p>" + std::to_string(frames_run) + " frames of " + std::to_string(scenario.frame_ms) +
            " ms; client width " + width + "; " + std::to_string(game.trace.size()) + " calls; " +
            std::to_string(game.errors.size()) + " simulator errors; " +
            std::to_string(game.captured.size()) + " frames captured.</p>\n";
    html +=
        "<nav><a href=\"#errors\">errors</a><a href=\"#frames\">frames</a>"
        "<a href=\"#notifications\">notifications</a><a href=\"#prompts\">prompt bar</a>"
        "<a href=\"#sounds\">sounds</a><a href=\"#camera\">camera path</a>"
        "<a href=\"#trace\">trace</a></nav>\n";
    // The sections are written in the same order as the nav links above.
    Errors(game, html);
    Frames(game, html);
    Notifications(game, html);
    PromptBar(game, html);
    Sounds(game, html);
    CameraPath(game, html);
    Trace(game, html);
    // The script goes last in the body so the elements it looks up already exist when it runs.
    html += "<script>";
    html += kScript;
    html += "</script>\n</body></html>\n";
    return html;
}

// The whole page is built in memory first and then written in one go. Binary mode keeps each "\n"
// as it is on platforms that translate line ends. If the file cannot be opened, the write fails
// and the stream's fail state raises the exception naming the path.
void WriteReport(const Game& game, int frames_run, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << ReportHtml(game, frames_run);
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace sim
