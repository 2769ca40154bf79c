// quorvel-sim: runs the script in the simulated game from a scenario and
// writes what happened into an output folder.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "capture/frame_svg.h"
#include "capture/report.h"
#include "game/output.h"
#include "host/simulation.h"
#include "scenario/scenario.h"

namespace {

// Printed by --help and, through Usage, after every command-line mistake, so a wrong call always
// shows the right form.
constexpr const char* kUsage =
    "usage: quorvel-sim run SCENARIO.json --out DIR [--capture all|10,20-30] [--script PATH]\n"
    "       quorvel-sim --help | --version\n";

constexpr const char* kHelp =
    "\n"
    "Runs the script frame by frame in a simulated game, from a scenario (a JSON\n"
    "file with the starting world and the input over time), and writes into DIR:\n"
    "  trace.jsonl     every host call and native call, one JSON object a line\n"
    "  state.json      the world at the end, the settings file's text included\n"
    "  docs/           the Documents folder the script saw\n"
    "  frames/NNNN.svg the captured frames\n"
    "  report.html     one page with the frames, notifications, prompt bar,\n"
    "                  sounds, camera path, errors and the trace\n"
    "\n"
    "Options:\n"
    "  --out DIR              the output folder (required)\n"
    "  --capture all|LIST     the frames to draw: all, or frames and ranges\n"
    "                         such as 10,20-30\n"
    "  --script PATH          the script to load instead of the one beside\n"
    "                         this program\n"
    "  --help                 this text\n"
    "  --version              the version\n"
    "\n"
    "A run of more than 5000 frames shows its progress on standard error when\n"
    "that is a terminal.\n"
    "\n"
    "Exit status: 0 the run completed without simulator errors, 1 simulator\n"
    "errors (listed on standard error and in state.json), 2 a bad scenario or\n"
    "command line.\n";

// Runs longer than this show their progress.
constexpr int kProgressAfterFrames = 5000;
// With the threshold above, lines appear at frames 0, 1000, 2000 and so on; for 6000 frames the
// last reads "frame 5000 of 6000 (83%)", since 5000 * 100 / 6000 is 83 in integer division.
constexpr int kProgressEvery = 1000;

// Returns 2, the exit status for a bad command line, so callers can write return Usage(...).
int Usage(const std::string& problem) {
    std::cerr << "quorvel-sim: " << problem << "\n" << kUsage;
    return 2;
}

// Standard error is tested rather than standard output, so progress still shows when only standard
// output goes to a file.
bool StderrIsTerminal() {
#ifdef _WIN32
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(fileno(stderr)) != 0;
#endif
}

// Every frame of the scenario, with a progress line on the terminal for long
// runs; the line is cleared when the run is done.
void RunWithProgress(sim::Simulation& simulation, int frames) {
    // Decided once, before loading: short runs and runs whose standard error is a file or pipe
    // print nothing at all.
    const bool progress = frames > kProgressAfterFrames && StderrIsTerminal();
    simulation.Load();
    for (int k = 0; k < frames; ++k) {
        if (progress && k % kProgressEvery == 0) {
            // The leading \r puts the cursor back at the line start so each line overwrites the
            // last; k is widened to 64 bits so k * 100 cannot overflow on very long runs.
            std::fprintf(stderr, "\rquorvel-sim: frame %d of %d (%d%%)", k, frames,
                         static_cast<int>(int64_t{k} * 100 / frames));
            std::fflush(stderr);
        }
        simulation.RunFrame();
    }
    // The 20 padding spaces cover what is left of the longer progress line, which "N frames run"
    // alone would not overwrite.
    if (progress) std::fprintf(stderr, "\rquorvel-sim: %d frames run%20s\n", frames, "");
}

// "all" or a list of frames and ranges: "10,20-30".
bool ParseCapture(const std::string& text, int frames, std::set<int>& out) {
    // With zero frames, "all" leaves the set empty.
    if (text == "all") {
        for (int k = 0; k < frames; ++k) out.insert(k);
        return true;
    }
    size_t start = 0;
    // Using <= lets a trailing comma yield an empty item, so "10," fails in stoi instead of being
    // accepted.
    while (start <= text.size()) {
        const size_t comma = text.find(',', start);
        const std::string item =
            text.substr(start, comma == std::string::npos ? comma : comma - start);
        size_t used = 0;
        try {
            const size_t dash = item.find('-');
            // stoi must consume everything before the dash: "1x-3" consumes 1 of 2 characters and
            // fails, and "-5" gives an empty first part, which throws and fails.
            const int first = std::stoi(item.substr(0, dash), &used);
            if (used != (dash == std::string::npos ? item.size() : dash)) return false;
            int last = first;
            if (dash != std::string::npos) {
                const std::string tail = item.substr(dash + 1);
                last = std::stoi(tail, &used);
                if (used != tail.size()) return false;
            }
            if (first < 0 || last < first) return false;
            for (int k = first; k <= last; ++k) out.insert(k);
        } catch (const std::exception&) {
            return false;
        }
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // --help and --version count only as the sole argument; with anything after them the run check
    // below rejects the line.
    if (argc == 2 && std::string(argv[1]) == "--help") {
        std::cout << "quorvel-sim " << QUORVEL_VERSION << ": the simulated game for Quorvel\n\n"
                  << kUsage << kHelp;
        return 0;
    }
    if (argc == 2 && std::string(argv[1]) == "--version") {
        std::cout << "quorvel-sim " << QUORVEL_VERSION << "\n";
        return 0;
    }
    if (argc < 3 || std::string(argv[1]) != "run") return Usage("expected the command 'run'");
    const std::string scenario_path = argv[2];
    std::string out_dir;
    std::string capture;
    std::string script = sim::DefaultScriptPath();
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        // Every option takes a value, so a trailing option is reported as missing its value before
        // it is looked up; "--frames 3" has its value and is then rejected as unknown.
        if (i + 1 >= argc) return Usage("missing value after " + arg);
        if (arg == "--out") {
            out_dir = argv[++i];
        } else if (arg == "--capture") {
            capture = argv[++i];
        } else if (arg == "--script") {
            script = argv[++i];
        } else {
            return Usage("unknown option " + arg);
        }
    }
    if (out_dir.empty()) return Usage("--out DIR is required");

    sim::Scenario scenario;
    try {
        scenario = sim::LoadScenario(scenario_path);
    } catch (const sim::ScenarioError& error) {
        std::cerr << "quorvel-sim: bad scenario " << scenario_path << ": " << error.what() << "\n";
        return 2;
    }
    std::set<int> capture_frames;
    // Parsed only after the scenario loads, because "all" needs its frame count; no --capture
    // leaves the set empty.
    if (!capture.empty() && !ParseCapture(capture, scenario.frames, capture_frames)) {
        return Usage("--capture expects 'all' or frames like 10,20-30, got " + capture);
    }

    try {
        sim::Simulation simulation(scenario, out_dir, script);
        simulation.game().capture_frames = capture_frames;
        RunWithProgress(simulation, scenario.frames);
        simulation.Unload();
        sim::Game& game = simulation.game();
        sim::WriteTrace(game, out_dir + "/trace.jsonl");
        sim::WriteState(game, out_dir + "/state.json");
        sim::WriteFrameFiles(game, out_dir);
        sim::WriteReport(game, simulation.frames_run(), out_dir + "/report.html");
        // Each simulator error goes to standard error and makes the exit status 1; exceptions from
        // the run or the writers below also end with 1, leaving 2 for bad input only.
        for (const std::string& error : game.errors) std::cerr << "quorvel-sim: " << error << "\n";
        std::cout << "quorvel-sim: " << simulation.frames_run() << " frames, " << game.trace.size()
                  << " calls, " << game.errors.size() << " errors; output in " << out_dir << "\n";
        return game.errors.empty() ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "quorvel-sim: " << error.what() << "\n";
        return 1;
    }
}
