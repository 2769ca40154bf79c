// Every game native the script calls: one row each, in push order. The
// wrappers below are generated from these rows, so a wrapper is always
// exactly one nativeInit, one push per parameter and one nativeCall.
// Callers pass the constant arguments themselves, as each call site lists them.
#pragma once

#include <cstdint>

#include "runtime/native_call.h"

using i32 = int32_t;
using u32 = uint32_t;
using u64 = uint64_t;
using cstr = const char*;

// X(wrapper name, hash, result(parameters))
// clang-format off
#define QUORVEL_NATIVES(X)                                                                        \
    /* Frame gates and clock */                                                                   \
    X(GetLocalPlayer, 0x217E9DC48139933D, i32())                                                  \
    X(GetPlayerCharacter, 0x096275889B8E0EE0, i32())                                              \
    X(IsPlayerActive, 0xBFFB35986CAAE58C, bool(i32))                                              \
    X(IsCharacterUsable, 0xD42BD6EB2E0F1677, bool(i32))                                           \
    X(IsGameBlockingScript, 0x71D4BF5890659B0C, bool())                                           \
    X(IsGameBlockingMenu, 0x535384D6067BA42E, bool())                                             \
    X(GetGameTimeMs, 0x4F67E8ECA7D3F667, i32())                                                   \
    /* Player and entities */                                                                     \
    X(SetPlayerInputEnabled, 0x4D51E59243281D80, void(i32, bool, i32, i32))                       \
    X(IsCharacterMounted, 0x997ABD671D25CA0B, bool(i32, i32))                                     \
    X(GetCharacterMount, 0x9A9112A0FE9A4713, i32(i32, i32))                                       \
    X(IsCharacterInVehicle, 0x460BC76A0E10655E, bool(i32))                                        \
    X(GetCharacterVehicle, 0xE7E11B8DCBED1058, i32(i32))                                          \
    X(GetEntityPosition, 0xA86D5F069399F44D, Vector3(i32, bool, bool))                            \
    X(GetEntityGroundClearance, 0x0D3B5BAEA08F63E9, float(i32))                                   \
    X(FindGroundHeight, 0x24FA4267BB8D2431, bool(float, float, float, float*, bool))              \
    X(SetEntityPosition, 0x239A3351AC1DA385, void(i32, float, float, float, bool, bool, bool))    \
    X(SetEntityRotation, 0x9CC8314DFEDE441E, void(i32, float, float, float, i32, bool))           \
    X(SetEntityFlagA, 0x7D9EFB7AD6B19754, void(i32, bool))                                        \
    X(SetEntityFlagPairB, 0xF66F820909453B8C, void(i32, bool, bool))                              \
    X(EntityQueryFlagB, 0xAA2FADD30F45A9DA, bool(i32))                                            \
    X(SetEntityFlagC, 0x1794B4FCC84D812F, void(i32, bool))                                        \
    X(EntityQueryFlagC, 0xFFC96ECB7FA404CA, bool(i32))                                            \
    X(SetEntityOpacity, 0x0DF7692B1D9E7BA7, void(i32, i32, bool))                                 \
    X(GetEntityOpacity, 0x1BB501624FAF2BEA, i32(i32))                                             \
    X(ResetEntityOpacity, 0x744B9EF44779D9AB, void(i32))                                          \
    X(SetEntityFlagE, 0xA5C38736C426FCB8, void(i32, bool))                                        \
    X(PlayerFollowPrepare, 0xAAA34F8A7CB32098, void(i32, i32, bool))                              \
    X(HashName, 0xFD340785ADF8CFB7, u32(cstr))                                                    \
    X(SetCharacterWeapon, 0xADF692B254977C0C, void(i32, u32, bool, i32, i32, i32))                \
    /* Cameras, view and angles */                                                                \
    X(GetGameViewPosition, 0x595320200B98596E, Vector3())                                         \
    X(GetGameViewRotation, 0x0252D2B5582957A6, Vector3(i32))                                      \
    X(CreateCamera, 0xE72CDBA7F0A02DD6, i32(cstr, bool))                                          \
    X(SetCameraParams, 0xA47BBFFFB83D4D0A,                                                        \
      void(i32, float, float, float, float, float, float, float, i32, i32, i32, i32, i32, i32))   \
    X(SetCameraActive, 0x87295BCA613800C8, void(i32, bool))                                       \
    X(UseScriptedView, 0x33281167E4942E4F, void(bool, bool, i32, bool, bool, i32))                \
    X(CameraExists, 0x153AD457764FD704, bool(i32))                                                \
    X(DestroyCamera, 0x4E67E0B6D7FD5145, void(i32, bool))                                         \
    X(CameraStopCall, 0xDD1232B332CBB9E7, void(i32, bool, i32))                                   \
    X(ResetGameViewAxisA, 0x5D1EB123EAC5D071, void(i32, float))                                   \
    X(ResetGameViewAxisB, 0xFB760AF4F537B8BF, void(i32, float))                                   \
    X(GetCameraPosition, 0x6B12F11C2A9F0344, Vector3(i32))                                        \
    X(GetCameraRotation, 0x9BF96B57254E7889, Vector3(i32, i32))                                   \
    X(GetCameraFov, 0x8101D32A0A6B0F60, float(i32))                                               \
    X(SetCameraPosition, 0xF9EE7D419EE49DE6, void(i32, float, float, float))                      \
    X(SetCameraRotation, 0x63DFA6810AD78719, void(i32, float, float, float, i32))                 \
    X(SetCameraFov, 0x27666E5988D9D429, void(i32, float))                                         \
    X(CosDegrees, 0xD0FFB162F40A139C, float(float))                                               \
    X(SinDegrees, 0x0BADBFA3B172435F, float(float))                                               \
    X(IsLookInverted, 0x77B612531280010D, bool())                                                 \
    X(HideHudForFrame, 0x36CDD81627A6FCD2, void())                                                \
    X(SetWidescreenBorders, 0x69D65E89FFD72313, void(bool, i32))                                  \
    /* Controls */                                                                                \
    X(BlockControl, 0xFE99B66D079CF6BC, void(i32, u32, bool))                                     \
    X(BlockControlB, 0xEDE476E5EE29EDB1, void(i32, u32))                                          \
    X(AllowControl, 0x351220255D64C155, void(i32, u32, bool))                                     \
    X(IsControlHeld, 0xF3A21BCD95725A4A, bool(i32, u32))                                          \
    X(IsBlockedControlHeld, 0xE2587F8CBBD87B1D, bool(i32, u32))                                   \
    X(IsControlJustDown, 0x580417101DDB492F, bool(i32, u32))                                      \
    X(IsBlockedControlJustDown, 0x91AEF906BCA88877, bool(i32, u32))                               \
    X(IsBlockedControlActivated, 0x305C8DCD79DA8B0F, bool(i32, u32))                              \
    X(GetBlockedControlValue, 0xD95E79E8686D2C27, i32(i32, u32))                                  \
    /* Text, sprites, strings, sound, notifications and text entry */                             \
    X(MakeGameString, 0xFA925AC00EB830B9, GameString(i32, cstr, cstr))                            \
    X(DrawText, 0xD79334A4BB99BAD1, void(GameString, float, float))                               \
    X(SetTextScale, 0x4170B650590B3B00, void(float, float))                                       \
    X(SetTextColour, 0x50A41AD966910F03, void(i32, i32, i32, i32))                                \
    X(SetTextCentred, 0xBE5261939FBECB8C, void(bool))                                             \
    X(SetTextShadow, 0x1BE39DBAA7263CA5, void(i32, i32, i32, i32, i32))                           \
    X(DrawSprite, 0xC9884ECADE94CB34,                                                             \
      void(cstr, cstr, float, float, float, float, float, i32, i32, i32, i32, i32))               \
    X(GetStringLength, 0x481FBF588B0B76DB, i32(cstr))                                             \
    X(IsStringNullOrEmpty, 0x2CF12F9ACF18F048, bool(cstr))                                        \
    X(RequestTextureDict, 0xC1BA29DF5631B0F8, void(cstr, bool))                                   \
    X(IsTextureDictLoaded, 0x54D6900929CCF162, bool(cstr))                                        \
    X(ReleaseTextureDict, 0x4ACA10A91F66F1E2, void(cstr))                                         \
    X(NewSoundId, 0x430386FE9BF80B45, i32())                                                      \
    X(PlayUiSound, 0xCE5D0FFE83939AF1, void(i32, cstr, cstr, bool))                               \
    X(NotificationStep1, 0xFA233F8FE190514C, void(GameString))                                    \
    X(NotificationStep2, 0xE9990552DEC71600, void())                                              \
    X(NotificationStep3, 0xDFF0D417277B41F8, void())                                              \
    X(OpenTextEntry, 0x044131118D8DB3CD, void(i32, cstr, cstr, cstr, cstr, cstr, cstr, i32))      \
    X(PollTextEntry, 0x37DF360F235A3893, i32())                                                   \
    X(GetTextEntryResult, 0xAFB4CF58A4A292B1, cstr())                                             \
    /* Prompts */                                                                                 \
    X(PromptCreate, 0x04F97DE45A519419, i32())                                                    \
    X(PromptIsValid, 0x347469FBDD1589A9, bool(i32))                                               \
    X(PromptDelete, 0x00EDE88D4D13CF59, void(i32))                                                \
    X(PromptSetControlAction, 0xB5352B7494A08258, void(i32, u32))                                 \
    X(PromptSetText, 0x5DD02A8318420DD7, void(i32, GameString))                                   \
    X(PromptSetVisible, 0x71215ACCFDE075EE, void(i32, bool))                                      \
    X(PromptSetupStep1, 0x4D107406667423BE, void(i32, i32))                                       \
    X(PromptSetupStep2, 0xAE84C5EE2C384FB3, void(i32, u64, u64, u64))                             \
    X(PromptSetupStep3, 0x0C718001B77CA468, void(i32, u64))                                       \
    X(PromptSetupStep4, 0xCA24F528D0D16289, void(i32, i32))                                       \
    X(PromptSetupStep5, 0x876E4A35C73A6655, void(i32, i32))                                       \
    X(PromptSetupStep6, 0x560E76D5E2E1803F, void(i32, i32, i32))                                  \
    X(PromptSetupStep7, 0xCC6656799977741B, void(i32, i32))                                       \
    X(PromptSetupStep8, 0xF7AA2696A22AD8B9, void(i32))                                            \
    X(PromptSetupStep9, 0x8A0FB4D03A630D21, void(i32, i32))
// clang-format on

#define QUORVEL_DECLARE_NATIVE(name, hash, signature) \
    inline constexpr Native<hash##ull, signature> name{};
// Each row becomes an empty inline constexpr Native object named by its first field. The hash gets
// an ull suffix by token pasting. Being inline, the objects can live in this header without
// clashing across translation units. Arguments convert to the row's declared parameter types
// before EncodeArg picks an overload. A literal 1 passed to a float parameter therefore goes as
// the float's bits, and a bool parameter goes as 0 or 1. A Vector3 result is read from three
// 8-byte slots.
QUORVEL_NATIVES(QUORVEL_DECLARE_NATIVE)
#undef QUORVEL_DECLARE_NATIVE

// A game string carrying the text as it stands; the game copies it at once.
inline GameString LiteralString(const char* text) {
    // Goes through MakeGameString like any native, so each use costs one host call. The handle it
    // returns is only passed on, to rows that take a GameString such as DrawText, PromptSetText or
    // NotificationStep1.
    return MakeGameString(10, "LITERAL_STRING", text);
}
