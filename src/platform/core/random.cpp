/*
 * Draws repeatable numbers by mixing a 64-bit counter; an empty integer range leaves the counter
 * alone.
 */
#include "platform/core/random.h"

namespace Norvane::Engine {

// SplitMix64.
std::uint64_t Random::Next() {
    std::uint64_t bits = _state += 0x9E3779B97F4A7C15;
    bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
    return bits ^ (bits >> 31);
}

float Random::Value() {
    // A float holds 24 bits exactly, and the largest draw divides to exactly 1.
    return static_cast<float>(Next() >> 40) / static_cast<float>((1 << 24) - 1);
}

int Random::Range(int min, int end) {
    if (end <= min) return min;
    // Widened first, since the span can exceed an `int`.
    const auto span = static_cast<std::uint64_t>(std::int64_t{end} - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

}  // namespace Norvane::Engine
