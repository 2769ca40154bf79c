// What one frame pass of the script costs, in seven states of play, against the
// least it could cost: the same native calls replayed through the same host
// with no script logic. Heap allocations are counted with a replaced global
// operator new. With --instructions under callgrind it counts the
// instructions of a pass instead, the script's apart from the game's, and
// checks them against a budget per state.
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "camera/camera.h"
#include "camera/motion_filter.h"
#include "cinema/camera_pose.h"
#include "cinema/playback.h"
#include "game/game.h"
#include "host/host.h"
#include "menu/menu.h"
#include "pages/path_page.h"
#include "runtime/script_main.h"
#include "seam/host_functions.h"
#include "settings/settings.h"

namespace {
size_t allocations = 0;
// While set, the script runs (not the game answering a native).
bool in_script = false;
size_t script_allocations = 0;
}  // namespace

void* operator new(size_t size) {
    ++allocations;
    if (in_script) ++script_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The replaced new takes from malloc, so free is the matching release; the
// compiler cannot see that once the deletes are inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

constexpr uint32_t kModifier = 0x6DB8C62Fu;
constexpr uint32_t kTrigger = 0xE885EF16u;
constexpr uint32_t kSettings = 0x171910DCu;
constexpr uint32_t kAccept = 0x43DBF61Fu;
constexpr uint32_t kBack = 0x308588E6u;
constexpr uint32_t kDown = 0x05CA7C52u;
constexpr uint32_t kRight = 0xDEB34313u;
constexpr uint32_t kForward = 0xFDA83190u;
constexpr uint32_t kTurn = 0xA987235Fu;

// One native call as a pass made it, with the texts it pointed to kept.
struct RecordedCall {
    uint64_t hash;
    std::vector<uint64_t> words;
    std::vector<std::pair<size_t, std::string>> texts;  // argument index, text
    std::vector<size_t> out_pointers;
    std::vector<size_t> string_handles;  // arguments that are game strings of the pass
    bool makes_string;                   // returns a game string
    uint64_t recorded_result;
};

class Play;

// A state of play the bench measures: how to reach it from a freshly loaded
// script, and the most instructions of the script's own a pass may take.
struct BenchState {
    char id;
    const char* label;
    void (*set_up)(Play& play);
    double instruction_budget;
};

// A simulated game in a given state of play, the script loaded into it.
class Play {
  public:
    explicit Play(const BenchState& state) : game_(sim::Scenario{}, ".") {
        sim::SetCurrentGame(&game_);
        game_.BeginFrame(0);
        InitScriptState();
        Pass();  // settings (no file: defaults) and textures
        state.set_up(*this);
        for (int i = 0; i < 5; ++i) Pass();  // textures loaded, prompts settled
    }
    ~Play() {
        // The glide is the one state that a fresh start of the script does
        // not end; the next state must not begin inside it.
        StopPathPlayback();
        sim::SetCurrentGame(nullptr);
    }

    void Pass() {
        RunFramePass();
        NextFrame();
    }
    // A control pressed for one pass.
    void Press(uint32_t control) {
        game_.Press(control);
        Pass();
    }
    // Steps the open menu down to a row of its page.
    void GoToRow(int32_t row) {
        for (int32_t i = 0; i < kMaxOptions && menu.current_option != row; ++i) Press(kDown);
    }
    void NextFrame() {
        game_.EndFrame();
        game_.BeginFrame(game_.frame() + 1);
    }
    sim::Game& game() { return game_; }

    // The native calls of one pass.
    std::vector<RecordedCall> Record() {
        game_.tracing = true;
        game_.trace.clear();
        RunFramePass();
        std::vector<RecordedCall> calls;
        for (const sim::TraceEntry& entry : game_.trace) {
            const sim::NativeDef* def = nullptr;
            for (const sim::NativeDef& d : sim::NativeRegistry()) {
                if (entry.fn == d.name) def = &d;
            }
            if (!def) continue;  // host calls
            RecordedCall call{def->hash,
                              entry.raw,
                              {},
                              {},
                              {},
                              def->result == 'h',
                              entry.ret.is_number_unsigned() ? entry.ret.get<uint64_t>() : 0};
            for (size_t k = 0; def->params[k]; ++k) {
                if (def->params[k] == 'h') call.string_handles.push_back(k);
                if (def->params[k] == 's' && entry.args[k].is_string()) {
                    call.texts.emplace_back(k, entry.args[k].get<std::string>());
                }
                if (def->params[k] == 'p') call.out_pointers.push_back(k);
            }
            calls.push_back(std::move(call));
        }
        game_.tracing = false;
        game_.trace.clear();
        NextFrame();
        return calls;
    }

    static void BuildTwentyOptions(int32_t) {
        static const char* const kLabels[] = {
            "One",     "Two",     "Three",     "Four",     "Five",     "Six",      "Seven",
            "Eight",   "Nine",    "Ten",       "Eleven",   "Twelve",   "Thirteen", "Fourteen",
            "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen", "Twenty"};
        menu.title = "TWENTY";
        for (int32_t i = 0; i < 20; ++i) {
            menu.label[i] = kLabels[i];
            menu.kind[i] = i % 2 ? kInt : kFloat;
            menu.int_value[i] = i % 2 ? i : 2;
            menu.int_max[i] = 100;
            menu.float_value[i] = 0.25f * static_cast<float>(i);
            menu.float_max[i] = 100.0f;
            menu.last_option = i;
        }
    }

  private:
    sim::Game game_;
};

void CameraOff(Play&) {}

void Flying(Play& play) {
    sim::Game& game = play.game();
    game.Hold(kModifier);
    game.Press(kTrigger);
    play.Pass();
    game.Release(kModifier);
    game.SetAxis(kForward, 0);
    game.SetAxis(kTurn, 90);
}

// Ends the bench when a set-up did not reach its state, which would
// otherwise be measured in its place.
void Require(bool reached, const char* what) {
    if (reached) return;
    std::fprintf(stderr, "quorvel_bench: set-up did not reach %s\n", what);
    std::exit(2);
}

void MenuOnAdjustSpeed(Play& play) {
    Flying(play);
    play.game().Press(kSettings);
    play.Pass();
    play.game().Press(kAccept);  // "Adjust Speed"
    play.Pass();
}

void ScrolledPage(Play& play) {
    Flying(play);
    play.game().Press(kSettings);
    play.Pass();
    menu.level = 1;
    menu.page_builders[0] = Play::BuildTwentyOptions;
    menu.saved_option[1] = 15;
    RebuildPage(false);
}

void CoordinatesOverlay(Play& play) {
    Flying(play);
    duzezav_state.show_coordinates = true;
}

// Four keyframes around where the camera started, played from the CAMERA
// PATH page and measured halfway through the glide. The path loops, so the
// many passes of the timing never reach its end.
void PathGliding(Play& play) {
    Flying(play);
    // The sticks at rest: the glide moves the camera.
    play.game().SetAxis(kForward, 127);
    play.game().SetAxis(kTurn, 127);
    const CameraPose start = CurrentCameraPose();
    camera_path = NewCameraPath();
    for (int32_t k = 0; k < 4; ++k) {
        CameraPose pose = start;
        pose.x += 25.0f * static_cast<float>(k);
        pose.y += k % 2 ? 15.0f : -5.0f;
        pose.z += 3.0f * static_cast<float>(k);
        pose.heading += 40.0f * static_cast<float>(k);
        pose.pitch = -10.0f + 5.0f * static_cast<float>(k);
        camera_path.keyframes[k] = ClampPose(pose);
    }
    camera_path.count = 4;
    camera_path.loop = true;
    play.Press(kSettings);
    play.GoToRow(3);
    Require(menu.label[3] != nullptr && std::strcmp(menu.label[3], "Camera Path") == 0,
            "the Camera Path row");
    play.Press(kAccept);
    play.GoToRow(kPlayPathRow);
    play.Press(kAccept);  // "Play Path" starts the glide and closes the menu
    Require(PathPlaying() && !menu_open, "a path playing with the menu closed");
    const int32_t half_ms = static_cast<int32_t>(camera_path.duration_s * 500.0f);
    for (int32_t ms = 0; ms < half_ms; ms += play.game().scenario().frame_ms) play.Pass();
    Require(PathPlaying(), "the middle of the glide");
}

// Smoothing 5 set on the MOTION page, the menu closed again, the camera
// flying as in (b).
void SmoothedFlight(Play& play) {
    Flying(play);
    play.Press(kSettings);
    play.GoToRow(5);
    Require(menu.label[5] != nullptr && std::strcmp(menu.label[5], "Motion") == 0,
            "the Motion row");
    play.Press(kAccept);  // MOTION, on "Smoothing"
    for (int i = 0; i < 5; ++i) play.Press(kRight);
    play.Press(kBack);  // SETTINGS
    play.Press(kBack);  // closed
    Require(motion_settings.smoothing == 5 && duzezav_state.active && !menu_open,
            "smoothing 5 with the camera on and the menu closed");
}

// The states of the table, one line each. The budget is the first measured
// count of the script's own instructions per pass plus a tenth, rounded up.
const BenchState kStates[] = {
    {'a', "camera off", CameraOff, 1200},
    {'b', "camera flying, menu closed", Flying, 12800},
    {'c', "menu open on ADJUST SPEED", MenuOnAdjustSpeed, 45100},
    {'d', "20-option page scrolled", ScrolledPage, 92500},
    {'e', "coordinates overlay on", CoordinatesOverlay, 45500},
    {'f', "camera path playing, menu closed", PathGliding, 9800},
    {'g', "flying with smoothing 5, menu closed", SmoothedFlight, 13500},
};

// Replays recorded calls through the host with no script logic between them.
// Game strings are made afresh in every frame, so a call that used one gets
// the handle that the replay's own making of it returned.
void Replay(std::vector<RecordedCall>& calls, std::vector<std::pair<uint64_t, uint64_t>>& made) {
    float out = 0.0f;
    made.clear();
    for (RecordedCall& call : calls) {
        for (auto& [index, text] : call.texts) {
            call.words[index] = reinterpret_cast<uintptr_t>(text.c_str());
        }
        for (size_t index : call.out_pointers)
            call.words[index] = reinterpret_cast<uintptr_t>(&out);
        nativeInit(call.hash);
        for (size_t k = 0; k < call.words.size(); ++k) {
            uint64_t word = call.words[k];
            for (size_t index : call.string_handles) {
                if (index != k) continue;
                for (const auto& [recorded, fresh] : made) {
                    if (recorded == word) word = fresh;
                }
            }
            nativePush64(word);
        }
        const uint64_t result = nativeCall()[0];
        if (call.makes_string) made.emplace_back(call.recorded_result, result);
    }
}

struct Figures {
    double pass_ns = 0;
    double baseline_ns = 0;
    double natives = 0;
    double pass_allocations = 0;
    double baseline_allocations = 0;
};
std::map<char, Figures> figures;

void BM_Pass(benchmark::State& bench, const BenchState* state) {
    Play play(*state);
    const size_t natives = play.Record().size();
    const size_t before = allocations;
    size_t passes = 0;
    for (auto _ : bench) {
        RunFramePass();
        play.NextFrame();
        ++passes;
    }
    if (!play.game().errors.empty()) bench.SkipWithError(play.game().errors.front().c_str());
    Figures& f = figures[state->id];
    f.natives = static_cast<double>(natives);
    f.pass_allocations = static_cast<double>(allocations - before) / static_cast<double>(passes);
    bench.counters["natives"] = f.natives;
    bench.counters["allocs"] = f.pass_allocations;
}

void BM_Baseline(benchmark::State& bench, const BenchState* state) {
    Play play(*state);
    std::vector<RecordedCall> calls = play.Record();
    std::vector<std::pair<uint64_t, uint64_t>> made;
    made.reserve(calls.size());
    const size_t before = allocations;
    size_t passes = 0;
    for (auto _ : bench) {
        Replay(calls, made);
        play.NextFrame();
        ++passes;
    }
    figures[state->id].baseline_allocations =
        static_cast<double>(allocations - before) / static_cast<double>(passes);
    // A replay the game refuses would be cheaper than the real thing.
    if (!play.game().errors.empty()) bench.SkipWithError(play.game().errors.front().c_str());
    bench.counters["natives"] = static_cast<double>(calls.size());
}

// Keeps each run's time for the table at the end.
class TableReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name();
            const char state = name.back();
            const double ns = run.GetAdjustedRealTime();
            if (name.rfind("pass/", 0) == 0) figures[state].pass_ns = ns;
            if (name.rfind("baseline/", 0) == 0) figures[state].baseline_ns = ns;
        }
    }
};

// The script's own instructions in one pass, counted by callgrind with
// collection switched on around the pass and off while the game answers a
// native; the game's are counted the other way round. Each count is the mean
// over kCountedPasses passes, written to the dump file named base.N.
constexpr int kCountedPasses = 20;

// Flips callgrind's collection: the host's hook around each native.
void FlipCollection() {
    CALLGRIND_TOGGLE_COLLECT;
}
// The same, and whether the script is the one running.
void FlipScript() {
    CALLGRIND_TOGGLE_COLLECT;
    in_script = !in_script;
}

struct Counts {
    double script = 0;
    double game = 0;
    double allocations = 0;
};

int dumps_written = 0;

// The instruction total of the next dump; -1 when it cannot be read.
double ReadDump(const std::string& base) {
    const std::string path = base + "." + std::to_string(++dumps_written);
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("totals: ", 0) == 0) return std::strtod(line.c_str() + 8, nullptr);
    }
    std::fprintf(stderr, "quorvel_bench: no instruction total in %s\n", path.c_str());
    return -1;
}

Counts CountPass(const BenchState& state, const std::string& base) {
    Play play(state);
    play.game().tracing = false;
    Counts counts;
    // The script's share: on for the pass, off inside each native.
    CALLGRIND_ZERO_STATS;
    sim::Host().around_native = FlipScript;
    const size_t before = script_allocations;
    for (int i = 0; i < kCountedPasses; ++i) {
        FlipScript();
        RunFramePass();
        FlipScript();
        play.NextFrame();
    }
    counts.allocations =
        static_cast<double>(script_allocations - before) / static_cast<double>(kCountedPasses);
    CALLGRIND_DUMP_STATS_AT("script");
    counts.script = ReadDump(base) / kCountedPasses;
    // The game's share: on only inside each native.
    CALLGRIND_ZERO_STATS;
    sim::Host().around_native = FlipCollection;
    for (int i = 0; i < kCountedPasses; ++i) {
        RunFramePass();
        play.NextFrame();
    }
    CALLGRIND_DUMP_STATS_AT("game");
    counts.game = ReadDump(base) / kCountedPasses;
    sim::Host().around_native = nullptr;
    if (!play.game().errors.empty()) {
        std::fprintf(stderr, "quorvel_bench: (%c) the game reported: %s\n", state.id,
                     play.game().errors.front().c_str());
        counts.script = -1;
    }
    return counts;
}

// Prints the instruction table and one budget line per state; fails when a
// state is over its budget or allocates.
int CountInstructions(const std::string& base) {
    if (!RUNNING_ON_VALGRIND) {
        std::fprintf(stderr,
                     "quorvel_bench: --instructions counts under valgrind only:\n"
                     "  valgrind --tool=callgrind --collect-atstart=no "
                     "--callgrind-out-file=%s quorvel_bench --instructions=%s\n",
                     base.c_str(), base.c_str());
        return 2;
    }
    std::vector<Counts> counts;
    for (const BenchState& state : kStates) counts.push_back(CountPass(state, base));
    std::printf(
        "| state | script's instructions per pass | game's instructions per pass | "
        "allocations per pass |\n|---|---|---|---|\n");
    for (size_t k = 0; k < counts.size(); ++k) {
        std::printf("| (%c) %s | %.0f | %.0f | %.1f |\n", kStates[k].id, kStates[k].label,
                    counts[k].script, counts[k].game, counts[k].allocations);
    }
    std::printf("\n");
    int status = 0;
    for (size_t k = 0; k < counts.size(); ++k) {
        const BenchState& state = kStates[k];
        const bool within = counts[k].script >= 0 && counts[k].script <= state.instruction_budget;
        const bool allocates = counts[k].allocations != 0;
        std::printf("budget (%c) %s: %.0f of %.0f instructions, %s%s\n", state.id, state.label,
                    counts[k].script, state.instruction_budget, within ? "within" : "OVER",
                    allocates ? ", and it allocates" : "");
        if (!within || allocates) status = 1;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string instructions_flag = "--instructions=";
    if (argc == 2 && std::string(argv[1]).rfind(instructions_flag, 0) == 0) {
        return CountInstructions(argv[1] + instructions_flag.size());
    }
    for (const BenchState& state : kStates) {
        benchmark::RegisterBenchmark((std::string("pass/") + state.id).c_str(), BM_Pass, &state);
        benchmark::RegisterBenchmark((std::string("baseline/") + state.id).c_str(), BM_Baseline,
                                     &state);
    }
    benchmark::Initialize(&argc, argv);
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf(
        "\n| state | pass ns | baseline ns | pass / baseline | script's own us | natives | "
        "allocations (script's own) |\n|---|---|---|---|---|---|---|\n");
    for (const BenchState& state : kStates) {
        const Figures& f = figures[state.id];
        if (f.pass_ns == 0 || f.baseline_ns == 0) continue;
        std::printf("| (%c) %s | %.0f | %.0f | %.2f | %.2f | %.0f | %.1f |\n", state.id,
                    state.label, f.pass_ns, f.baseline_ns, f.pass_ns / f.baseline_ns,
                    (f.pass_ns - f.baseline_ns) / 1000.0, f.natives,
                    f.pass_allocations - f.baseline_allocations);
    }
    return 0;
}
