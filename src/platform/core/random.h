#pragma once

#include <cstdint>

namespace Norvane::Engine {

/// Seeded random numbers that are the same on every machine. Not for secrets.
class Random {
public:
    explicit Random(std::uint64_t seed) : _state(seed) {}

    std::uint64_t Next();
    /// In [0, 1], both ends included.
    float Value();
    /// Both ends included.
    float Range(float min, float max) { return min + (max - min) * Value(); }
    /// `end` is excluded; `min` when the range is empty.
    int Range(int min, int end);

private:
    std::uint64_t _state;
};

/// The current runtime's random numbers. Whatever only decorates keeps a `Random` of its own, so that drawing
/// cannot change the game.
Random& GetRandom();

}  // namespace Norvane::Engine
