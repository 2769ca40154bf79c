// What one frame pass of the script costs, in five states of play, against the
// least it could cost: the same native calls replayed through the same host
// with no script logic. Heap allocations are counted with a replaced global
// operator new.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "camera/camera.h"
#include "game/game.h"
#include "menu/menu.h"
#include "runtime/script_main.h"
#include "seam/host_functions.h"
#include "settings/settings.h"

namespace {
size_t allocations = 0;
}

void* operator new(size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}

namespace {

constexpr uint32_t kModifier = 0x6DB8C62Fu;
constexpr uint32_t kTrigger = 0xE885EF16u;
constexpr uint32_t kSettings = 0x171910DCu;
constexpr uint32_t kAccept = 0x43DBF61Fu;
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

// A simulated game in a given state of play, the script loaded into it.
class Play {
  public:
    explicit Play(char state) : game_(sim::Scenario{}, ".") {
        sim::SetCurrentGame(&game_);
        game_.BeginFrame(0);
        InitScriptState();
        Pass();  // settings (no file: defaults) and textures
        if (state == 'a') return;
        game_.Hold(kModifier);
        game_.Press(kTrigger);
        Pass();
        game_.Release(kModifier);
        game_.SetAxis(kForward, 0);
        game_.SetAxis(kTurn, 90);
        if (state == 'e') duzezav_state.show_coordinates = true;
        if (state == 'c') {
            game_.Press(kSettings);
            Pass();
            game_.Press(kAccept);  // "Adjust Speed"
            Pass();
        }
        if (state == 'd') {
            game_.Press(kSettings);
            Pass();
            menu.level = 1;
            menu.page_builders[0] = BuildTwentyOptions;
            menu.saved_option[1] = 15;
            RebuildPage(false);
        }
        for (int i = 0; i < 5; ++i) Pass();  // textures loaded, prompts settled
    }
    ~Play() { sim::SetCurrentGame(nullptr); }

    void Pass() {
        RunFramePass();
        NextFrame();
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

  private:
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

    sim::Game game_;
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

void BM_Pass(benchmark::State& bench, char state) {
    Play play(state);
    const size_t natives = play.Record().size();
    const size_t before = allocations;
    size_t passes = 0;
    for (auto _ : bench) {
        RunFramePass();
        play.NextFrame();
        ++passes;
    }
    if (!play.game().errors.empty()) bench.SkipWithError(play.game().errors.front().c_str());
    Figures& f = figures[state];
    f.natives = static_cast<double>(natives);
    f.pass_allocations = static_cast<double>(allocations - before) / static_cast<double>(passes);
    bench.counters["natives"] = f.natives;
    bench.counters["allocs"] = f.pass_allocations;
}

void BM_Baseline(benchmark::State& bench, char state) {
    Play play(state);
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
    figures[state].baseline_allocations =
        static_cast<double>(allocations - before) / static_cast<double>(passes);
    // A replay the game refuses would be cheaper than the real thing.
    if (!play.game().errors.empty()) bench.SkipWithError(play.game().errors.front().c_str());
    bench.counters["natives"] = static_cast<double>(calls.size());
}

const std::map<char, const char*> kStates = {
    {'a', "camera off"},
    {'b', "camera flying, menu closed"},
    {'c', "menu open on ADJUST SPEED"},
    {'d', "20-option page scrolled"},
    {'e', "coordinates overlay on"},
};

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

}  // namespace

int main(int argc, char** argv) {
    for (const auto& [state, label] : kStates) {
        benchmark::RegisterBenchmark((std::string("pass/") + state).c_str(), BM_Pass, state);
        benchmark::RegisterBenchmark((std::string("baseline/") + state).c_str(), BM_Baseline,
                                     state);
    }
    benchmark::Initialize(&argc, argv);
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf(
        "\n| state | pass ns | baseline ns | pass / baseline | script's own us | natives | "
        "allocations (script's own) |\n|---|---|---|---|---|---|---|\n");
    for (const auto& [state, f] : figures) {
        if (f.pass_ns == 0 || f.baseline_ns == 0) continue;
        std::printf("| (%c) %s | %.0f | %.0f | %.2f | %.2f | %.0f | %.1f |\n", state,
                    kStates.at(state), f.pass_ns, f.baseline_ns, f.pass_ns / f.baseline_ns,
                    (f.pass_ns - f.baseline_ns) / 1000.0, f.natives,
                    f.pass_allocations - f.baseline_allocations);
    }
    return 0;
}
