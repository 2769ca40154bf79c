// The natives as the simulated game answers them, keyed by hash. This table is
// kept apart from the script's own list on purpose: a test compares the two,
// so a slip in either shows at once.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "game/game.h"

namespace sim {

namespace {

using Call = NativeCallFrame;

// Looks up the entity whose handle is argument k. For an unknown handle it records an error on the
// game and returns null, and every caller then skips its work, so a getter given a bad handle
// writes no result at all.
Entity* EntityArg(Call& c, size_t k) {
    Entity* entity = c.game.FindEntity(c.I(k));
    if (!entity) c.game.Error("unknown entity handle " + std::to_string(c.I(k)));
    return entity;
}

// Same pattern as EntityArg, for the camera handle in argument k.
Camera* CameraArg(Call& c, size_t k) {
    Camera* camera = c.game.FindCamera(c.I(k));
    if (!camera) c.game.Error("unknown camera handle " + std::to_string(c.I(k)));
    return camera;
}

// Same pattern as EntityArg, for the prompt handle in argument k. Prompt natives that take a
// handle go through here or SetupStep.
Prompt* PromptArg(Call& c, size_t k) {
    Prompt* prompt = c.game.FindPrompt(c.I(k));
    if (!prompt) c.game.Error("unknown prompt handle " + std::to_string(c.I(k)));
    return prompt;
}

// Appends the step number to the prompt's setup_steps, so the list holds the steps in the order
// the script called them, repeats included. An unknown prompt records an error and appends
// nothing.
void SetupStep(Call& c, int step) {
    if (Prompt* prompt = PromptArg(c, 0)) prompt->setup_steps.push_back(step);
}

// The game's own 32-bit name hash: one-at-a-time over the lower-cased name.
uint32_t NameHash(const char* text) {
    // A null pointer skips the loop and only the final mixing runs. Because each byte is
    // lower-cased before mixing, "A" and "a" give the same hash.
    uint32_t hash = 0;
    for (const char* p = text; p && *p; ++p) {
        hash += static_cast<uint32_t>(std::tolower(static_cast<unsigned char>(*p)));
        hash += hash << 10;
        hash ^= hash >> 6;
    }
    // Final avalanche after all bytes are mixed; it runs once, whatever the length of the name.
    hash += hash << 3;
    hash ^= hash >> 11;
    hash += hash << 15;
    return hash;
}

float Radians(float degrees) {
    // The product is taken in double and only then narrowed to float, so the conversion rounds
    // once. For example, 180 degrees gives the float closest to pi.
    return static_cast<float>(static_cast<double>(degrees) * 3.14159265358979323846 / 180.0);
}

// Counts UTF-8 code points, not bytes. Continuation bytes (10xxxxxx) are skipped, so "é", stored
// as the two bytes 0xC3 0xA9, counts as 1. A null pointer counts as 0.
int32_t Utf8Length(const char* text) {
    int32_t count = 0;
    for (const char* p = text; p && *p; ++p) {
        if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80) ++count;
    }
    return count;
}

// Each entry gives a hash, a name, its parameter letters, its result letter and a handler. The
// lambdas capture nothing, so they convert to the plain NativeHandler pointer. A parameter's
// position in the letter string is the index its handler and DecodeArgs read.
const std::vector<NativeDef> kRegistry = {
    // Frame gates and clock
    {0x217E9DC48139933D, "GetLocalPlayer", "", 'i', [](Call& c) { c.ReturnInt(kPlayerHandle); }},
    {0x096275889B8E0EE0, "GetPlayerCharacter", "", 'i',
     [](Call& c) { c.ReturnInt(c.game.world().character.handle); }},
    {0xBFFB35986CAAE58C, "IsPlayerActive", "i", 'b',
     [](Call& c) { c.ReturnBool(c.I(0) == kPlayerHandle && c.game.world().player_active); }},
    {0xD42BD6EB2E0F1677, "IsCharacterUsable", "i", 'b',
     [](Call& c) {
         // Compares against the world's current character handle. The mount and vehicle natives
         // below compare against the constant kCharacterHandle instead.
         c.ReturnBool(c.I(0) == c.game.world().character.handle && c.game.world().character_usable);
     }},
    {0x71D4BF5890659B0C, "IsGameBlockingScript", "", 'b',
     [](Call& c) { c.ReturnBool(c.game.world().blocking_script); }},
    {0x535384D6067BA42E, "IsGameBlockingMenu", "", 'b',
     [](Call& c) { c.ReturnBool(c.game.world().blocking_menu); }},
    {0x4F67E8ECA7D3F667, "GetGameTimeMs", "", 'i', [](Call& c) { c.ReturnInt(c.game.GameTimeMs()); }},
    // Player and entities
    {0x4D51E59243281D80, "SetPlayerInputEnabled", "ibii", 'v',
     [](Call& c) { c.game.world().player_input_enabled = c.B(1); }},
    {0x997ABD671D25CA0B, "IsCharacterMounted", "ii", 'b',
     [](Call& c) {
         // True only for the constant character handle while the world has a mount. Argument 1 is
         // not read.
         c.ReturnBool(c.I(0) == kCharacterHandle && c.game.world().mount.has_value());
     }},
    {0x9A9112A0FE9A4713, "GetCharacterMount", "ii", 'i',
     [](Call& c) {
         const auto& mount = c.game.world().mount;
         // This parses as (handle matches && mount) ? mount->handle : 0, so any other handle, or
         // no mount, gives 0.
         c.ReturnInt(c.I(0) == kCharacterHandle && mount ? mount->handle : 0);
     }},
    {0x460BC76A0E10655E, "IsCharacterInVehicle", "i", 'b',
     [](Call& c) {
         c.ReturnBool(c.I(0) == kCharacterHandle && c.game.world().vehicle.has_value());
     }},
    {0xE7E11B8DCBED1058, "GetCharacterVehicle", "i", 'i',
     [](Call& c) {
         const auto& vehicle = c.game.world().vehicle;
         c.ReturnInt(c.I(0) == kCharacterHandle && vehicle ? vehicle->handle : 0);
     }},
    {0xA86D5F069399F44D, "GetEntityPosition", "ibb", 'V',
     [](Call& c) {
         // Arguments 1 and 2 are accepted but not read. The position is returned as three floats.
         if (Entity* e = EntityArg(c, 0)) c.ReturnVector(e->position);
     }},
    {0x0D3B5BAEA08F63E9, "GetEntityGroundClearance", "i", 'f',
     [](Call& c) {
         // Measured against the world's single ground height, so the entity's x and y play no
         // part.
         Entity* e = EntityArg(c, 0);
         const auto& ground = c.game.world().ground_z;
         // With no ground anywhere the entity is as far above it as can be.
         if (e) c.ReturnFloat(ground ? e->position.z - *ground : 1.0e6f);
     }},
    {0x24FA4267BB8D2431, "FindGroundHeight", "fffpb", 'b',
     [](Call& c) {
         const auto& ground = c.game.world().ground_z;
         // Ground counts as found only when it exists and the query z (argument 2) is at or above
         // it. With ground at 10, a z of 12 writes 10 and returns true; a z of 5 writes 0 and
         // returns false.
         const bool found = ground && c.F(2) >= *ground;
         // With no out-pointer the handler records an error and returns before writing any result.
         if (!c.P(3)) {
             c.game.Error("FindGroundHeight without a place for the height");
             return;
         }
         *c.P(3) = found ? *ground : 0.0f;
         c.ReturnBool(found);
     }},
    {0x239A3351AC1DA385, "SetEntityPosition", "ifffbbb", 'v',
     [](Call& c) {
         if (Entity* e = EntityArg(c, 0)) e->position = {c.F(1), c.F(2), c.F(3)};
     }},
    {0x9CC8314DFEDE441E, "SetEntityRotation", "ifffib", 'v',
     [](Call& c) {
         if (Entity* e = EntityArg(c, 0)) e->rotation = {c.F(1), c.F(2), c.F(3)};
     }},
    {0x7D9EFB7AD6B19754, "SetEntityFlagA", "ib", 'v',
     [](Call& c) {
         if (Entity* e = EntityArg(c, 0)) e->flag_a = c.B(1);
     }},
    {0xF66F820909453B8C, "SetEntityFlagPairB", "ibb", 'v',
     [](Call& c) {
         // Stores the inverse of argument 1, so passing true clears flag_b as EntityQueryFlagB
         // reports it. Argument 2 is ignored.
         if (Entity* e = EntityArg(c, 0)) e->flag_b = !c.B(1);
     }},
    {0xAA2FADD30F45A9DA, "EntityQueryFlagB", "i", 'b',
     [](Call& c) {
         if (Entity* e = EntityArg(c, 0)) c.ReturnBool(e->flag_b);
     }},
    {0x1794B4FCC84D812F, "SetEntityFlagC", "ib", 'v',
     [](Call& c) {
         if (Entity* e = EntityArg(c, 0)) e->flag_c = c.B(1);
     }},
    {0xFFC96ECB7FA404CA, "EntityQueryFlagC", "i", 'b',
     [](Call& c) {
         if (Entity* e = EntityArg(c, 0)) c.ReturnBool(e->flag_c);
     }},
    {0x0DF7692B1D9E7BA7, "SetEntityOpacity", "iib", 'v',
     [](Call& c) {
         // Any int32 is stored as given. ResetEntityOpacity restores 255.
         if (Entity* e = EntityArg(c, 0)) e->opacity = c.I(1);
     }},
    {0x1BB501624FAF2BEA, "GetEntityOpacity", "i", 'i',
     [](Call& c) {
         if (Entity* e = EntityArg(c, 0)) c.ReturnInt(e->opacity);
     }},
    {0x744B9EF44779D9AB, "ResetEntityOpacity", "i", 'v',
     [](Call& c) {
         if (Entity* e = EntityArg(c, 0)) e->opacity = 255;
     }},
    {0xA5C38736C426FCB8, "SetEntityFlagE", "ib", 'v',
     [](Call& c) {
         if (Entity* e = EntityArg(c, 0)) e->flag_e = c.B(1);
     }},
    {0xAAA34F8A7CB32098, "PlayerFollowPrepare", "iib", 'v',
     [](Call& c) {
         // Only counts the calls per entity; the two other arguments are ignored.
         if (Entity* e = EntityArg(c, 0)) ++e->follow_prepared;
     }},
    {0xFD340785ADF8CFB7, "HashName", "s", 'u',
     [](Call& c) { c.ReturnInt(static_cast<int32_t>(NameHash(c.S(0)))); }},
    {0xADF692B254977C0C, "SetCharacterWeapon", "iubiii", 'v',
     [](Call& c) {
         // The entity handle is only checked for being known. The weapon hash is stored on the
         // world whichever entity was named.
         if (EntityArg(c, 0)) c.game.world().character_weapon = c.U(1);
     }},
    // Cameras, view and angles
    {0x595320200B98596E, "GetGameViewPosition", "", 'V',
     [](Call& c) { c.ReturnVector(c.game.world().view.position); }},
    {0x0252D2B5582957A6, "GetGameViewRotation", "i", 'V',
     [](Call& c) { c.ReturnVector(c.game.world().view.rotation); }},
    {0xE72CDBA7F0A02DD6, "CreateCamera", "sb", 'i',
     [](Call& c) {
         World& world = c.game.world();
         // Handles come from the world's counter with a post-increment, so each camera gets the
         // next number and a handle is never reused after DestroyCamera.
         const int32_t handle = world.next_camera++;
         world.cameras[handle] = Camera{handle, c.Str(0), {}, {}, 0.0f, false};
         c.ReturnInt(handle);
     }},
    {0xA47BBFFFB83D4D0A, "SetCameraParams", "ifffffffiiiiii", 'v',
     [](Call& c) {
         // Sets position, rotation and fov together. Unlike SetCameraPosition and SetCameraFov, it
         // adds nothing to camera_path or camera_fov.
         if (Camera* cam = CameraArg(c, 0)) {
             cam->position = {c.F(1), c.F(2), c.F(3)};
             cam->rotation = {c.F(4), c.F(5), c.F(6)};
             cam->fov = c.F(7);
         }
     }},
    {0x87295BCA613800C8, "SetCameraActive", "ib", 'v',
     [](Call& c) {
         if (Camera* cam = CameraArg(c, 0)) cam->active = c.B(1);
     }},
    {0x33281167E4942E4F, "UseScriptedView", "bbibbi", 'v',
     [](Call& c) { c.game.world().scripted_view = c.B(0); }},
    {0x153AD457764FD704, "CameraExists", "i", 'b',
     [](Call& c) { c.ReturnBool(c.game.FindCamera(c.I(0)) != nullptr); }},
    {0x4E67E0B6D7FD5145, "DestroyCamera", "ib", 'v',
     [](Call& c) {
         // Only a known handle is erased and counted in cameras_destroyed. An unknown one records
         // an error and leaves the count unchanged.
         if (CameraArg(c, 0)) {
             c.game.world().cameras.erase(c.I(0));
             ++c.game.world().cameras_destroyed;
         }
     }},
    {0xDD1232B332CBB9E7, "CameraStopCall", "ibi", 'v', [](Call&) {}},
    {0x5D1EB123EAC5D071, "ResetGameViewAxisA", "if", 'v', [](Call&) {}},
    {0xFB760AF4F537B8BF, "ResetGameViewAxisB", "if", 'v', [](Call&) {}},
    {0x6B12F11C2A9F0344, "GetCameraPosition", "i", 'V',
     [](Call& c) {
         if (Camera* cam = CameraArg(c, 0)) c.ReturnVector(cam->position);
     }},
    {0x9BF96B57254E7889, "GetCameraRotation", "ii", 'V',
     [](Call& c) {
         if (Camera* cam = CameraArg(c, 0)) c.ReturnVector(cam->rotation);
     }},
    {0x8101D32A0A6B0F60, "GetCameraFov", "i", 'f',
     [](Call& c) {
         if (Camera* cam = CameraArg(c, 0)) c.ReturnFloat(cam->fov);
     }},
    {0xF9EE7D419EE49DE6, "SetCameraPosition", "ifff", 'v',
     [](Call& c) {
         if (Camera* cam = CameraArg(c, 0)) {
             cam->position = {c.F(1), c.F(2), c.F(3)};
             auto& path = c.game.camera_path;
             // Only the first position of each frame is kept. If the camera moves at frame 5 and
             // then again at frame 5, the path holds the first point, and later moves in that
             // frame are dropped.
             if (path.empty() || path.back().first != c.game.frame()) {
                 path.emplace_back(c.game.frame(), cam->position);
             }
         }
     }},
    {0x63DFA6810AD78719, "SetCameraRotation", "ifffi", 'v',
     [](Call& c) {
         if (Camera* cam = CameraArg(c, 0)) cam->rotation = {c.F(1), c.F(2), c.F(3)};
     }},
    {0x27666E5988D9D429, "SetCameraFov", "if", 'v',
     [](Call& c) {
         if (Camera* cam = CameraArg(c, 0)) {
             cam->fov = c.F(1);
             auto& fovs = c.game.camera_fov;
             // The reverse of camera_path: a second fov set in the same frame overwrites that
             // frame's entry, so the last value of each frame wins.
             if (fovs.empty() || fovs.back().first != c.game.frame()) {
                 fovs.emplace_back(c.game.frame(), cam->fov);
             } else {
                 fovs.back().second = cam->fov;
             }
         }
     }},
    {0xD0FFB162F40A139C, "CosDegrees", "f", 'f',
     [](Call& c) { c.ReturnFloat(std::cos(Radians(c.F(0)))); }},
    {0x0BADBFA3B172435F, "SinDegrees", "f", 'f',
     [](Call& c) { c.ReturnFloat(std::sin(Radians(c.F(0)))); }},
    {0x77B612531280010D, "IsLookInverted", "", 'b',
     [](Call& c) { c.ReturnBool(c.game.world().look_inverted); }},
    {0x36CDD81627A6FCD2, "HideHudForFrame", "", 'v',
     [](Call& c) {
         World& world = c.game.world();
         // Counts distinct frames, not calls. Three calls in frame 7 add one to hud_hidden_frames,
         // because the last frame seen is remembered.
         if (world.hud_hidden_last_frame != c.game.frame()) ++world.hud_hidden_frames;
         world.hud_hidden_last_frame = c.game.frame();
     }},
    {0x69D65E89FFD72313, "SetWidescreenBorders", "bi", 'v',
     [](Call& c) { c.game.world().widescreen_borders = c.B(0); }},
    // Controls
    {0xFE99B66D079CF6BC, "BlockControl", "iub", 'v', [](Call& c) { c.game.BlockControl(c.U(1)); }},
    {0xEDE476E5EE29EDB1, "BlockControlB", "iu", 'v', [](Call& c) { c.game.BlockControl(c.U(1)); }},
    {0x351220255D64C155, "AllowControl", "iub", 'v', [](Call& c) { c.game.AllowControl(c.U(1)); }},
    {0xF3A21BCD95725A4A, "IsControlHeld", "iu", 'b',
     [](Call& c) { c.ReturnBool(c.game.ControlHeld(c.U(1), false)); }},
    {0xE2587F8CBBD87B1D, "IsBlockedControlHeld", "iu", 'b',
     [](Call& c) { c.ReturnBool(c.game.ControlHeld(c.U(1), true)); }},
    {0x580417101DDB492F, "IsControlJustDown", "iu", 'b',
     [](Call& c) { c.ReturnBool(c.game.ControlJustDown(c.U(1), false)); }},
    {0x91AEF906BCA88877, "IsBlockedControlJustDown", "iu", 'b',
     [](Call& c) { c.ReturnBool(c.game.ControlJustDown(c.U(1), true)); }},
    {0x305C8DCD79DA8B0F, "IsBlockedControlActivated", "iu", 'b',
     [](Call& c) { c.ReturnBool(c.game.ControlJustDown(c.U(1), true)); }},
    {0xD95E79E8686D2C27, "GetBlockedControlValue", "iu", 'i',
     [](Call& c) { c.ReturnInt(c.game.ControlValue(c.U(1))); }},
    // Text, sprites, strings, sound, notifications and text entry
    {0xFA925AC00EB830B9, "MakeGameString", "iss", 'h',
     [](Call& c) { c.ReturnWord(c.game.MakeString(c.Str(2))); }},
    {0xD79334A4BB99BAD1, "DrawText", "hff", 'v',
     [](Call& c) {
         Game& game = c.game;
         // An unknown string handle draws nothing and leaves the pending style in place for the
         // next DrawText.
         const std::string* text = game.LookUpString(c.args[0]);
         if (!text) return;
         if (game.markup_check) {
             std::string problem = game.markup_check(*text);
             // A markup problem is recorded as an error but the text is still drawn, so the
             // picture and the error list both show it.
             if (!problem.empty()) game.Error("malformed markup: " + problem + " in " + *text);
         }
         game.draw.texts.push_back(TextDraw{game.pending_style, c.F(1), c.F(2), *text});
         // order keeps the interleaving of texts ('t') and sprites ('s') in call order, which the
         // separate texts and sprites lists alone do not.
         game.draw.order += 't';
         // The style natives apply to the next drawn text only; after each draw the style goes
         // back to the defaults.
         game.pending_style = TextStyle{};
     }},
    {0x4170B650590B3B00, "SetTextScale", "ff", 'v',
     [](Call& c) {
         // These setters change only pending_style; nothing reaches the picture until DrawText
         // copies it.
         c.game.pending_style.scale_x = c.F(0);
         c.game.pending_style.scale_y = c.F(1);
     }},
    {0x50A41AD966910F03, "SetTextColour", "iiii", 'v',
     [](Call& c) { c.game.pending_style.colour = Colour{c.I(0), c.I(1), c.I(2), c.I(3)}; }},
    {0xBE5261939FBECB8C, "SetTextCentred", "b", 'v',
     [](Call& c) { c.game.pending_style.centred = c.B(0); }},
    {0x1BE39DBAA7263CA5, "SetTextShadow", "iiiii", 'v',
     [](Call& c) { c.game.pending_style.shadow = c.I(0) != 0; }},
    {0xC9884ECADE94CB34, "DrawSprite", "ssfffffiiiii", 'v',
     [](Call& c) {
         // Sprites neither read nor reset pending_style. Their colour comes from arguments 7 to
         // 10.
         c.game.draw.sprites.push_back(SpriteDraw{c.Str(0), c.Str(1), c.F(2), c.F(3), c.F(4), c.F(5),
                                                  c.F(6), Colour{c.I(7), c.I(8), c.I(9), c.I(10)}});
         c.game.draw.order += 's';
     }},
    {0x481FBF588B0B76DB, "GetStringLength", "s", 'i',
     [](Call& c) { c.ReturnInt(Utf8Length(c.S(0))); }},
    {0x2CF12F9ACF18F048, "IsStringNullOrEmpty", "s", 'b',
     [](Call& c) { c.ReturnBool(c.S(0) == nullptr || *c.S(0) == '\0'); }},
    {0xC1BA29DF5631B0F8, "RequestTextureDict", "sb", 'v',
     [](Call& c) { c.game.RequestTexture(c.Str(0)); }},
    {0x54D6900929CCF162, "IsTextureDictLoaded", "s", 'b',
     [](Call& c) { c.ReturnBool(c.game.TextureLoaded(c.Str(0))); }},
    {0x4ACA10A91F66F1E2, "ReleaseTextureDict", "s", 'v',
     [](Call& c) { c.game.ReleaseTexture(c.Str(0)); }},
    {0x430386FE9BF80B45, "NewSoundId", "", 'i',
     [](Call& c) { c.ReturnInt(c.game.world().next_sound_id++); }},
    {0xCE5D0FFE83939AF1, "PlayUiSound", "issb", 'v',
     [](Call& c) {
         // Each sound is logged with the current frame. The sound id in argument 0 is taken as
         // given and not checked against NewSoundId.
         c.game.world().sounds.push_back(Sound{c.game.frame(), c.I(0), c.Str(1), c.Str(2)});
     }},
    {0xFA233F8FE190514C, "NotificationStep1", "h", 'v',
     [](Call& c) {
         // Step 1 starts over at any time, replacing the text and setting the step, even partway
         // through an earlier sequence.
         c.game.notification_text = c.H(0);
         c.game.notification_step = 1;
     }},
    {0xE9990552DEC71600, "NotificationStep2", "", 'v',
     [](Call& c) {
         // Out of order, the error is recorded but the step still advances to 2, so a following
         // step 3 succeeds.
         if (c.game.notification_step != 1) c.game.Error("NotificationStep2 out of order");
         c.game.notification_step = 2;
     }},
    {0xDFF0D417277B41F8, "NotificationStep3", "", 'v',
     [](Call& c) {
         Game& game = c.game;
         if (game.notification_step != 2) {
             // A notification is recorded only after step 2. In either branch the step is reset to
             // 0, so each notification needs a fresh step 1.
             game.Error("NotificationStep3 out of order");
         } else {
             game.world().notifications.push_back(Notification{game.frame(), game.notification_text});
         }
         game.notification_step = 0;
     }},
    {0x044131118D8DB3CD, "OpenTextEntry", "issssssi", 'v',
     [](Call& c) { c.game.OpenKeyboard(c.Str(3), c.I(7)); }},
    {0x37DF360F235A3893, "PollTextEntry", "", 'i',
     [](Call& c) { c.ReturnInt(c.game.PollKeyboard()); }},
    {0xAFB4CF58A4A292B1, "GetTextEntryResult", "", 's',
     [](Call& c) {
         // Returns the address of the world's own result buffer rather than a copy. The trace's
         // DecodeResult reads the text through that address right after the call.
         c.ReturnWord(reinterpret_cast<uintptr_t>(c.game.world().keyboard.result.c_str()));
     }},
    // Prompts
    {0x04F97DE45A519419, "PromptCreate", "", 'i',
     [](Call& c) {
         // Prompt handles come from a separate counter, so camera and prompt numbers can coincide.
         World& world = c.game.world();
         const int32_t handle = world.next_prompt++;
         world.prompts[handle] = Prompt{handle, {}, {}, false, {}};
         c.ReturnInt(handle);
     }},
    {0x347469FBDD1589A9, "PromptIsValid", "i", 'b',
     [](Call& c) { c.ReturnBool(c.game.FindPrompt(c.I(0)) != nullptr); }},
    {0x00EDE88D4D13CF59, "PromptDelete", "i", 'v',
     [](Call& c) {
         // Erasing removes the prompt and its setup_steps, and PromptIsValid then reports false
         // for that handle.
         if (PromptArg(c, 0)) c.game.world().prompts.erase(c.I(0));
     }},
    {0xB5352B7494A08258, "PromptSetControlAction", "iu", 'v',
     [](Call& c) {
         if (Prompt* p = PromptArg(c, 0)) p->controls.push_back(c.U(1));
     }},
    {0x5DD02A8318420DD7, "PromptSetText", "ih", 'v',
     [](Call& c) {
         if (Prompt* p = PromptArg(c, 0)) p->label = c.H(1);
     }},
    {0x71215ACCFDE075EE, "PromptSetVisible", "ib", 'v',
     [](Call& c) {
         if (Prompt* p = PromptArg(c, 0)) p->visible = c.B(1);
     }},
    {0x4D107406667423BE, "PromptSetupStep1", "ii", 'v', [](Call& c) { SetupStep(c, 1); }},
    {0xAE84C5EE2C384FB3, "PromptSetupStep2", "iwww", 'v', [](Call& c) { SetupStep(c, 2); }},
    {0x0C718001B77CA468, "PromptSetupStep3", "iw", 'v', [](Call& c) { SetupStep(c, 3); }},
    {0xCA24F528D0D16289, "PromptSetupStep4", "ii", 'v', [](Call& c) { SetupStep(c, 4); }},
    {0x876E4A35C73A6655, "PromptSetupStep5", "ii", 'v', [](Call& c) { SetupStep(c, 5); }},
    {0x560E76D5E2E1803F, "PromptSetupStep6", "iii", 'v', [](Call& c) { SetupStep(c, 6); }},
    {0xCC6656799977741B, "PromptSetupStep7", "ii", 'v', [](Call& c) { SetupStep(c, 7); }},
    {0xF7AA2696A22AD8B9, "PromptSetupStep8", "i", 'v', [](Call& c) { SetupStep(c, 8); }},
    {0x8A0FB4D03A630D21, "PromptSetupStep9", "ii", 'v', [](Call& c) { SetupStep(c, 9); }},
};

}  // namespace

// The table is built once and never changed, so the pointers FindNative hands out stay valid for
// the whole run.
const std::vector<NativeDef>& NativeRegistry() {
    return kRegistry;
}

const NativeDef* FindNative(uint64_t hash) {
    // The map is built on the first lookup. If two entries shared a hash, the later one in the
    // table would win.
    static const std::map<uint64_t, const NativeDef*> by_hash = [] {
        std::map<uint64_t, const NativeDef*> map;
        for (const NativeDef& def : kRegistry) map[def.hash] = &def;
        return map;
    }();
    auto it = by_hash.find(hash);
    return it == by_hash.end() ? nullptr : it->second;
}

nlohmann::json DecodeArgs(const NativeDef& def, const NativeCallFrame& call) {
    nlohmann::json out = nlohmann::json::array();
    // Walks the letters, not the pushed words, so the call needs at least as many words as its
    // definition has letters. The index k is both the letter position and the argument slot.
    for (size_t k = 0; def.params[k] != '\0'; ++k) {
        switch (def.params[k]) {
            case 'i':
                out.push_back(call.I(k));
                break;
            case 'u':
                out.push_back(call.U(k));
                break;
            case 'b':
                out.push_back(call.B(k));
                break;
            case 'f':
                out.push_back(FloatJson(call.F(k)));
                break;
            case 's':
                // A null string pointer appears as JSON null, not as an empty string.
                out.push_back(call.S(k) ? nlohmann::json(call.S(k)) : nlohmann::json());
                break;
            case 'h':
                // Decoding a handle goes through H, so a handle not made this frame records an
                // error even while the call is only being traced.
                out.push_back(call.H(k));
                break;
            case 'p':
                // Out-pointers appear as null, because the address means nothing in a trace.
                out.push_back(nullptr);
                break;
            default:
                // 'w' and any letter not listed fall here and show the raw 64-bit word.
                out.push_back(call.args[k]);
                break;
        }
    }
    return out;
}

nlohmann::json DecodeResult(const NativeDef& def, const std::array<uint64_t, 4>& result) {
    auto float_at = [&](size_t k) {
        // Floats sit in the low 32 bits of a slot. memcpy reinterprets the bits without breaking
        // aliasing rules.
        uint32_t bits = static_cast<uint32_t>(result[k]);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return FloatJson(value);
    };
    switch (def.result) {
        case 'i':
            // Sign-extends the low 32 bits, so a slot holding 0xFFFFFFFF shows as -1 here and as
            // 4294967295 under 'u'.
            return static_cast<int32_t>(static_cast<uint32_t>(result[0]));
        case 'u':
            return static_cast<uint32_t>(result[0]);
        case 'b':
            return static_cast<uint32_t>(result[0]) != 0;
        case 'f':
            return float_at(0);
        case 'h':
            // Handles are shown as the full 64-bit word, as MakeGameString returned it.
            return result[0];
        case 's': {
            const char* text = reinterpret_cast<const char*>(result[0]);
            return text ? nlohmann::json(text) : nlohmann::json();
        }
        case 'V':
            // A vector comes back as three slots, one float per slot.
            return nlohmann::json::array({float_at(0), float_at(1), float_at(2)});
        default:
            // 'v' and any unknown letter give null, matching TraceEntry's null for a native with
            // no result.
            return nullptr;
    }
}

}  // namespace sim
