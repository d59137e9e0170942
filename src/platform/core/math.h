// Space is left-handed: X right, Y up, Z forward. Angles are in degrees; a heading is atan2(x, z).
#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <limits>
#include <optional>
#include <string_view>

namespace Norvane::Engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline const Vec3 kRight{1, 0, 0};
inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kForward{0, 0, 1};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    /// "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA".
    static std::optional<Color> Parse(std::string_view text);
    /// "RRGGBBAA"
    std::string Hex() const;
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(const Color&) const = default;
};

struct Rect {
    Vec2 min{0}, max{0};

    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y; }
    Rect Moved(Vec2 by) const { return {min + by, max + by}; }
    /// Grown by `by` on every side, or along each axis; shrunk where it is negative.
    Rect Grown(float by) const { return {min - by, max + by}; }
    Rect Grown(Vec2 by) const { return {min - by, max + by}; }
    /// Scaled by `by` about `about`, which stays where it is.
    Rect ScaledAbout(Vec2 about, float by) const { return {about + (min - about) * by, about + (max - about) * by}; }
    bool operator==(const Rect&) const = default;
};

struct Ray {
    Vec3 origin{0}, direction{0, 0, 1};
};

/// Truncates toward zero; out of range gives the nearest limit, and NaN gives 0.
template <std::integral To = int>
To SaturatingCast(double value) {
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(std::numeric_limits<To>::min())) return std::numeric_limits<To>::min();
    if (value >= static_cast<double>(std::numeric_limits<To>::max())) return std::numeric_limits<To>::max();
    return static_cast<To>(value);
}
inline double RoundHalfEven(double value) {
    return std::nearbyint(value);
}
/// Half to even, saturating.
inline int RoundToInt(double value) {
    return SaturatingCast(RoundHalfEven(value));
}
/// 32-bit arithmetic that wraps round instead of overflowing.
inline int WrappingAdd(int a, int b) {
    return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b));
}
inline int WrappingSubtract(int a, int b) {
    return static_cast<int>(static_cast<unsigned>(a) - static_cast<unsigned>(b));
}

inline float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}
/// `t` is not clamped.
template <class T>
T Lerp(const T& from, const T& to, float t) {
    return static_cast<T>(from + (to - from) * t);
}
Color Lerp(const Color& from, const Color& to, float t);
/// Normalised, along the shorter way.
Quat Lerp(const Quat& from, const Quat& to, float t);
/// Where `value` lies between the two, clamped to [0, 1]; 0 when they are equal.
float InverseLerp(float from, float to, float value);
float MoveTowards(float from, float to, float maxStep);
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep);
/// The shortest turn from one angle to another, in [-180, 180].
float DeltaAngle(float from, float to);

/// The zero vector stays zero.
Vec2 Normalized(Vec2 vector);
Vec3 Normalized(Vec3 vector);
inline float SquaredLength(Vec3 vector) {
    return glm::dot(vector, vector);
}

/// Turns about Z, then X, then Y, so that the Y angle alone is the heading.
Quat FromEuler(Vec3 degrees);
/// Each angle is in [0, 360).
Vec3 ToEuler(const Quat& rotation);
Quat AngleAxis(float degrees, Vec3 axis);
/// Turns Z to `forward`; no rotation for the zero vector.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);

}  // namespace Norvane::Engine
