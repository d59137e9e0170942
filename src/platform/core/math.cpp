/*
 * Colour text, interpolation, stepping and rotations for the engine's left-handed space. Angles
 * come and go in degrees and become radians only around the trigonometry. Vectors too short to
 * have a direction normalise to zero, and the rotation code tests for exactly that zero to pick a
 * fallback.
 */
#include "platform/core/math.h"

#include <fmt/core.h>

#include <charconv>

namespace Norvane::Engine {

std::optional<Color> Color::Parse(std::string_view text) {
    if (!text.starts_with('#')) return std::nullopt;
    text.remove_prefix(1);
    // "#F80" has one digit per channel; five digits get width 2, match neither 6 nor 8, and are
    // refused.
    const std::size_t width = text.size() <= 4 ? 1 : 2;
    if (text.size() != 3 * width && text.size() != 4 * width) return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i * width < text.size(); ++i) {
        const char* digits = text.data() + i * width;
        unsigned value = 0;
        // Parsing stops at the first character that is not a hex digit, so a half-read pair such
        // as "1G" is refused.
        if (std::from_chars(digits, digits + width, value, 16).ptr != digits + width) return std::nullopt;
        channels[i] = static_cast<float>(value) / (width == 1 ? 15.0f : 255.0f);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color::Hex() const {
    const auto byte = [](float channel) { return RoundToInt(Clamp01(channel) * 255); };
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", byte(r), byte(g), byte(b), byte(a));
}

Color Lerp(const Color& from, const Color& to, float t) {
    return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}

Quat Lerp(const Quat& from, const Quat& to, float t) {
    // A quaternion and its negative are the same rotation; flipping one when the dot product is
    // negative avoids the long way round.
    return glm::normalize(from * (1 - t) + (glm::dot(from, to) < 0 ? -to : to) * t);
}

float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

float MoveTowards(float from, float to, float maxStep) {
    return std::abs(to - from) <= maxStep ? to : from + std::copysign(1.0f, to - from) * maxStep;
}

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
    const float distance = glm::distance(from, to);
    // The zero test matters for a negative step, which would otherwise divide by zero.
    return distance <= maxStep || distance == 0 ? to : from + (to - from) * (maxStep / distance);
}

float DeltaAngle(float from, float to) {
    // From 350 to 10 the difference is -340, which becomes 20.
    return std::remainder(to - from, 360.0f);
}

namespace {

template <class Vector>
Vector NormalizedOrZero(Vector vector) {
    const float length = glm::length(vector);
    return length > 1e-5f ? vector / length : Vector(0);
}

float ToPositiveDegrees(float radians) {
    const float degrees = glm::degrees(radians);
    if (degrees >= 0) return degrees;
    // -90 becomes 270, but a tiny negative rounding error becomes 0 rather than almost 360.
    return degrees < -1e-3f ? degrees + 360 : 0;
}

}  // namespace

Vec2 Normalized(Vec2 vector) {
    return NormalizedOrZero(vector);
}

Vec3 Normalized(Vec3 vector) {
    return NormalizedOrZero(vector);
}

Quat AngleAxis(float degrees, Vec3 axis) {
    return glm::angleAxis(glm::radians(degrees), Normalized(axis));
}

Quat FromEuler(Vec3 degrees) {
    const Vec3 radians = glm::radians(degrees);
    return glm::angleAxis(radians.y, kUp) * glm::angleAxis(radians.x, kRight) * glm::angleAxis(radians.z, kForward);
}

Vec3 ToEuler(const Quat& rotation) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    const float level = std::hypot(axes[2].x, axes[2].z);
    // Looking down is positive. Pitch stays within 90 degrees of level here, so (120, 0, 0) comes
    // back as (60, 180, 180), the same rotation.
    const float pitch = std::atan2(-axes[2].y, level);
    // Straight up or down, heading and roll turn about the same axis: call it all heading.
    if (level < 1e-4f) return {ToPositiveDegrees(pitch), ToPositiveDegrees(std::atan2(-axes[0].z, axes[0].x)), 0};
    return {ToPositiveDegrees(pitch), ToPositiveDegrees(std::atan2(axes[2].x, axes[2].z)),
            ToPositiveDegrees(std::atan2(axes[0].y, axes[1].y))};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 z = Normalized(forward);
    if (z == Vec3(0)) return {1, 0, 0, 0};
    Vec3 x = Normalized(glm::cross(up, z));
    // `up` is parallel to `forward` or zero, so another is chosen. Looking straight up or down,
    // this one keeps the right-hand axis on X.
    if (x == Vec3(0)) x = Normalized(glm::cross(std::abs(z.y) < 0.9f ? kUp : -z.y * kForward, z));
    return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

}  // namespace Norvane::Engine
