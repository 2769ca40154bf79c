// One native call through the host: nativeInit(hash), one nativePush64 per
// argument, nativeCall, and the result read from the returned area at once.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "seam/host_functions.h"

// A position (x, y, z) or a rotation (pitch, roll, heading in degrees).
struct Vector3 {
    float x;
    float y;
    float z;
};

// The order the script reads and writes every rotation in.
inline constexpr int32_t kRotationOrder = 2;

// The opaque 64-bit handle the game gives back for a text; passed on unread.
struct GameString {
    uint64_t handle;
};

// Every argument takes one 64-bit slot: 32-bit values in the low half with the
// high half zero (so -1 goes as 0x00000000FFFFFFFF), floats by their bits,
// strings and pointers whole.
inline uint64_t EncodeArg(int32_t value) {
    return static_cast<uint32_t>(value);
}
inline uint64_t EncodeArg(uint32_t value) {
    return value;
}
inline uint64_t EncodeArg(uint64_t word) {
    return word;
}
inline uint64_t EncodeArg(bool value) {
    return value ? 1u : 0u;
}
inline uint64_t EncodeArg(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
inline uint64_t EncodeArg(const char* text) {
    return reinterpret_cast<uintptr_t>(text);
}
inline uint64_t EncodeArg(float* out) {
    return reinterpret_cast<uintptr_t>(out);
}
inline uint64_t EncodeArg(GameString text) {
    return text.handle;
}

template <class R>
R DecodeResult(const uint64_t* area);

template <>
inline int32_t DecodeResult<int32_t>(const uint64_t* area) {
    int32_t value;
    std::memcpy(&value, area, sizeof value);
    return value;
}
template <>
inline uint32_t DecodeResult<uint32_t>(const uint64_t* area) {
    uint32_t value;
    std::memcpy(&value, area, sizeof value);
    return value;
}
// A bool is any non-zero value in the low 32 bits.
template <>
inline bool DecodeResult<bool>(const uint64_t* area) {
    return DecodeResult<uint32_t>(area) != 0;
}
template <>
inline float DecodeResult<float>(const uint64_t* area) {
    float value;
    std::memcpy(&value, area, sizeof value);
    return value;
}
template <>
inline GameString DecodeResult<GameString>(const uint64_t* area) {
    return GameString{area[0]};
}
template <>
inline const char* DecodeResult<const char*>(const uint64_t* area) {
    return reinterpret_cast<const char*>(static_cast<uintptr_t>(area[0]));
}
// The three components lie at bytes 0, 8 and 16; the four bytes after each are padding.
template <>
inline Vector3 DecodeResult<Vector3>(const uint64_t* area) {
    return Vector3{DecodeResult<float>(area), DecodeResult<float>(area + 1),
                   DecodeResult<float>(area + 2)};
}

template <uint64_t Hash, class Signature>
struct Native;

template <uint64_t Hash, class R, class... Args>
struct Native<Hash, R(Args...)> {
    static constexpr uint64_t hash = Hash;

    R operator()(Args... args) const {
        nativeInit(Hash);
        (nativePush64(EncodeArg(args)), ...);
        uint64_t* area = nativeCall();
        if constexpr (std::is_void_v<R>) {
            static_cast<void>(area);
        } else {
            return DecodeResult<R>(area);
        }
    }
};
