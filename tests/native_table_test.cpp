// The script's native table against the simulated game's registry, and the
// host's argument encoding and result layout as the wrappers use them.
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "runtime/natives.h"
#include "test_support.h"

namespace {

// The game's letter for each type a native takes or gives.
template <class T>
constexpr char Letter();
// Only the ten types specialised here have a letter. The primary template is declared but never
// defined, so a native whose signature uses any other type fails to build rather than getting a
// made-up letter.
template <>
constexpr char Letter<void>() {
    return 'v';
}
template <>
constexpr char Letter<int32_t>() {
    return 'i';
}
template <>
constexpr char Letter<uint32_t>() {
    return 'u';
}
template <>
constexpr char Letter<uint64_t>() {
    return 'w';
}
template <>
constexpr char Letter<bool>() {
    return 'b';
}
template <>
constexpr char Letter<float>() {
    return 'f';
}
template <>
constexpr char Letter<const char*>() {
    return 's';
}
template <>
constexpr char Letter<GameString>() {
    return 'h';
}
template <>
constexpr char Letter<float*>() {
    return 'p';
}
template <>
constexpr char Letter<Vector3>() {
    return 'V';
}

// Splits a function type into one letter per parameter and one for the result. For example,
// int32_t(float, const char*) gives params() "fs" and result() 'i'.
template <class Signature>
struct Letters;
template <class R, class... Args>
struct Letters<R(Args...)> {
    // The pack expands inside the braces in parameter order, so the letters line up with the
    // game's parameter order. A native with no parameters gives an empty string.
    static std::string params() { return {Letter<Args>()...}; }
    static char result() { return Letter<R>(); }
};

// One row of the script's native table, its types in the game's letters.
struct ScriptNative {
    const char* name;
    // The hash is the key the registry is searched by. The name and both type fields are then
    // compared with what the registry holds under it.
    uint64_t hash;
    std::string params;
    char result;
};

// QUORVEL_NATIVES hands this macro each native in turn. #name turns the identifier into the row's
// name, and hash##ull makes the hash an unsigned 64-bit literal. The trailing comma lets the rows
// form one braced list.
#define QUORVEL_NATIVE_ROW(name, hash, signature) \
    ScriptNative{#name, hash##ull, Letters<signature>::params(), Letters<signature>::result()},
// The function-local static builds the table on first use and hands the same rows to every later
// caller.
const std::vector<ScriptNative>& ScriptTable() {
    static const std::vector<ScriptNative> rows = {QUORVEL_NATIVES(QUORVEL_NATIVE_ROW)};
    return rows;
}
#undef QUORVEL_NATIVE_ROW

// An int where the game reads a float, or a result the game writes in another
// type, would encode or decode wrongly and still count the right arguments.
TEST(NativeTable, AgreesWithTheGameOnHashesNamesAndTypes) {
    // insert's second member is false when the hash is already there, so a hash listed in two rows
    // fails here.
    std::set<uint64_t> script_hashes;
    for (const ScriptNative& native : ScriptTable()) {
        EXPECT_TRUE(script_hashes.insert(native.hash).second)
            << native.name << " hash listed twice";
        // ASSERT ends the test at the first unknown hash, because every line after it reads
        // through def.
        const sim::NativeDef* def = sim::FindNative(native.hash);
        ASSERT_NE(def, nullptr) << native.name << " is unknown to the game";
        EXPECT_STREQ(def->name, native.name);
        EXPECT_EQ(def->params, native.params) << native.name << " parameters";
        EXPECT_EQ(def->result, native.result) << native.name << " result";
    }
    // Pins the table at 95 distinct hashes, each found in the registry. Equal sizes then leave no
    // room for a registered native the table lacks, provided the registry holds each hash once.
    EXPECT_EQ(script_hashes.size(), 95u);
    EXPECT_EQ(sim::NativeRegistry().size(), script_hashes.size());
}

// Gives the float's bit pattern rather than its converted value, as the host stores a float in a
// word. memcpy avoids the aliasing a pointer cast would need. FloatBits(1.0f) is 0x3F800000 under
// IEEE 754, and in a 64-bit word the upper half stays zero.
uint32_t FloatBits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Each wrapper is called through the simulated host; the words it pushed are
// compared with what the host's encoding requires.
TEST(NativeEncoding, WrappersPushEachArgumentInItsOwnWord) {
    // One camera is made up front, and its handle is passed to the cases that need a camera.
    test::DirectGame game;
    const int camera = CreateCamera("DEFAULT_SCRIPTED_CAMERA", false);
    // These locals live through the whole test, so their addresses can be compared with the words
    // the wrappers push.
    const char* empty = "";
    const char* initial = "12";
    float ground = 0.0f;

    // call takes the locals as arguments because the lambdas capture nothing. That is what lets
    // each lambda convert to this plain function pointer.
    struct Case {
        const char* fn;
        void (*call)(int camera, const char* empty, const char* initial, float* ground);
        std::map<size_t, uint64_t> words;  // pushed word by index
        // pushes is the exact number of words the call must push. words lists only the indices
        // checked, so unlisted words may hold anything.
        size_t pushes;
    };
    // A negative int is pushed zero-extended from its 32 bits: -1 in SetWidescreenBorders must
    // arrive as 0x00000000FFFFFFFF, not all ones. A bool goes as 0 or 1, a float pointer as its
    // address, and a uint32_t hash keeps its value in the low half.
    const Case cases[] = {
        {"SetCameraParams",
         [](int cam, const char*, const char*, float*) {
             // Seven floats take words 1 to 7, each as its own bit pattern. The six ints follow,
             // one word each, making fourteen.
             SetCameraParams(cam, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 50.0f, 0, 1, 1, 2, 1, 1);
         },
         {{1, FloatBits(1.0f)}, {7, FloatBits(50.0f)}, {8, 0}, {11, 2}, {13, 1}},
         14},
        {"DrawSprite",
         [](int, const char*, const char*, float*) {
             // Two strings, then eight numbers: 0.5 lands in word 2 because each dictionary and
             // texture name takes a whole word.
             DrawSprite("generic_textures", "inkroller_1a", 0.5f, 0.25f, 0.27f, 0.3f, 0.0f, 0, 0, 0,
                        180, 1);
         },
         {{2, FloatBits(0.5f)}, {6, 0}, {10, 180}, {11, 1}},
         12},
        {"OpenTextEntry",
         [](int, const char* e, const char* init, float*) {
             // The same empty pointer is passed five times and initial once, as the fourth
             // argument. Its word is checked against the pointer after the loop.
             OpenTextEntry(0, e, e, init, e, e, e, 4);
         },
         {{0, 0}, {7, 4}},
         8},
        {"SetWidescreenBorders",
         [](int, const char*, const char*, float*) { SetWidescreenBorders(false, -1); },
         {{0, 0}, {1, 0x00000000FFFFFFFFull}},
         2},
        {"SetCameraFov",
         [](int cam, const char*, const char*, float*) { SetCameraFov(cam, -0.5f); },
         {{1, FloatBits(-0.5f)}},
         2},
        {"FindGroundHeight",
         [](int, const char*, const char*, float* out) {
             // The out pointer must be pushed as the address of the test's ground, so that the
             // game's write lands there.
             FindGroundHeight(1.0f, 2.0f, 1100.0f, out, false);
         },
         {{3, reinterpret_cast<uintptr_t>(&ground)}, {4, 0}},
         5},
        {"PromptSetupStep2",
         [](int, const char*, const char*, float*) { PromptSetupStep2(PromptCreate(), 0, 0, 0); },
         {{1, 0}, {2, 0}, {3, 0}},
         4},
        {"BlockControl",
         [](int, const char*, const char*, float*) { BlockControl(2, 0xF3830D8Eu, true); },
         {{0, 2}, {1, 0xF3830D8Eull}, {2, 1}},
         3},
    };
    // calls.back() is the call the case just made, so any earlier call with the same name does not
    // decide the check.
    for (const Case& c : cases) {
        c.call(camera, empty, initial, &ground);
        const auto calls = test::Calls(game.game(), c.fn);
        ASSERT_FALSE(calls.empty()) << c.fn;
        const sim::TraceEntry& entry = *calls.back();
        // An exact count catches an argument split over two words, or two arguments packed into
        // one word, even when the checked words match.
        EXPECT_EQ(entry.raw.size(), c.pushes) << c.fn;
        for (const auto& [index, word] : c.words) {
            // ASSERT keeps raw from being indexed past its end when a wrapper pushed fewer words
            // than the case names.
            ASSERT_LT(index, entry.raw.size()) << c.fn;
            EXPECT_EQ(entry.raw[index], word) << c.fn << " word " << index;
        }
    }
    // Strings go as whole pointers to their characters.
    const sim::TraceEntry& entry = *test::Calls(game.game(), "OpenTextEntry").back();
    // raw holds the pushed pointer itself, while args holds the text the host read through it.
    EXPECT_EQ(entry.raw[3], reinterpret_cast<uintptr_t>(initial));
    EXPECT_EQ(entry.args[3], "12");
    // The streamed errors.front() is only evaluated when the expectation fails, so an empty list
    // is never read from.
    EXPECT_TRUE(game->errors.empty()) << game->errors.front();
}

TEST(NativeEncoding, ResultsAreReadFromTheirPlaceInTheArea) {
    sim::Scenario scenario;
    // A Placement holds a position and then a rotation. The values are distinct enough that a
    // component read from the wrong slot would show.
    sim::Placement view{{1.5f, -2.25f, 300.0f}, {-10.0f, 0.5f, 179.0f}};
    scenario.world.view = view;
    test::DirectGame game(scenario);
    // The game leaves non-zero padding after each component of a vector.
    const Vector3 position = GetGameViewPosition();
    // Each component must come from its own slot. Reading the result as packed floats would pick
    // up the padding instead.
    EXPECT_EQ(position.x, 1.5f);
    EXPECT_EQ(position.y, -2.25f);
    EXPECT_EQ(position.z, 300.0f);
    // The rotation order 2 is passed through, and the x and z values are checked against the
    // placed view.
    const Vector3 rotation = GetGameViewRotation(2);
    EXPECT_EQ(rotation.x, -10.0f);
    EXPECT_EQ(rotation.z, 179.0f);

    // The scenario's clock reads 100000 ms, so an int result must come back intact from the result
    // area.
    EXPECT_EQ(GetGameTimeMs(), 100000);
    EXPECT_TRUE(IsPlayerActive(GetLocalPlayer()));
    const int camera = CreateCamera("DEFAULT_SCRIPTED_CAMERA", false);
    SetCameraFov(camera, 11.5f);
    EXPECT_EQ(GetCameraFov(camera), 11.5f);
    // ground starts at -1, so the 100 expected below can only have been written by the game
    // through the pushed pointer.
    float ground = -1.0f;
    FindGroundHeight(0.0f, 0.0f, 1100.0f, &ground, false);
    EXPECT_EQ(ground, 100.0f);
    // Hashing ignores case: both spellings must give the same value.
    EXPECT_EQ(HashName("WEAPON_UNARMED"), HashName("weapon_unarmed"));
    // The handle returned must resolve in the game's string store to the literal passed in.
    const GameString text = MakeGameString(10, "LITERAL_STRING", "Hud: On");
    EXPECT_EQ(*game->LookUpString(text.handle), "Hud: On");
}

TEST(NativeEncoding, TheGameReportsNativesItDoesNotKnow) {
    test::DirectGame game;
    // 0x1234 is a hash the registry does not know. The host still takes the push and the call, and
    // records exactly one error that names the hash in 16 hex digits.
    nativeInit(0x1234);
    nativePush64(1);
    nativeCall();
    ASSERT_EQ(game->errors.size(), 1u);
    EXPECT_NE(game->errors[0].find("unknown native 0x0000000000001234"), std::string::npos);
}

}  // namespace
