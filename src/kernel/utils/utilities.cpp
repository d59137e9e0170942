/*
 * Holds helpers that pick the game's language from the device's, make ids, look up and compare
 * colours, place scene copies and turn an object by dragging. The colour steps build on each
 * other: `ColorDistance` takes both colours through XYZ to Lab before it compares them. The alert
 * calls fetch their localized texts and end in a log line. Apart from the colour library and the
 * drag handler, nothing here keeps state between calls.
 */
#include "kernel/utils/utilities.h"

#include "kernel/utils/time_format.h"
#include "platform/io/crypto.h"
#include "platform/sdk/device.h"
#include "platform/text/format.h"
#include "platform/text/localization.h"

namespace Norvane::Core {

SystemLanguage LanguageUtil::GetDeviceLanguage() {
    const std::string& name = GetDevice().systemLanguage;
    Log::Info("Android locale detected: {}", name);
    if (const auto language = ParseEnum<SystemLanguage>(name)) return *language;
    Log::Info("No se puede asignar el idioma a los códigos de idioma del motor");
    return SystemLanguage::English;
}

// Basque and Catalan devices get the Spanish texts; the rest, French and Portuguese included, get
// English. A new `LanguageCode` has to be chosen here before a device can start in it.
LanguageCode LanguageUtil::GetLanguageCode(SystemLanguage language) {
    using enum SystemLanguage;
    return language == Basque || language == Catalan || language == Spanish ? LanguageCode::ES : LanguageCode::EN;
}

std::string RandomIdGenerator::GenerateNewId() {
    // Two ids made in the same second differ only in the random part, whose lower bound of 100000
    // gives it at least six digits.
    return fmt::format("ID{}-{}", DateTimeExtensions::ToTimestamp(GetClock().UtcNow()),
                       GetRandom().Range(100000, std::numeric_limits<int>::max()));
}

void NativeAlert::ShowDisconnectionAlert(const ButtonCallback& buttonCallback) {
    ShowAlert(Localize("UI_DISCONNECTION_ALERT_TITLE", "UI"), Localize("UI_DISCONNECTION_ALERT_MESSAGE", "UI"),
              Localize("UI_DISCONNECTION_ALERT_RETRY_BUTTON", "UI"), buttonCallback);
}

void NativeAlert::ShowQuitAlert(const ButtonCallback& buttonCallback) {
    ShowAlert(Localize("UI_QUIT_ALERT_TITLE", "UI"), Localize("UI_QUIT_ALERT_MESSAGE", "UI"),
              Localize("UI_QUIT_ALERT_POSITIVE_BUTTON", "UI"), Localize("UI_QUIT_ALERT_NEGATIVE_BUTTON", "UI"),
              buttonCallback);
}

void NativeAlert::ShowAlert(std::string_view, std::string_view, std::string_view, const ButtonCallback&) {
    Log::Warning("ShowAlert");
}

void NativeAlert::ShowAlert(std::string_view, std::string_view, std::string_view, std::string_view,
                            const ButtonCallback&) {
    Log::Warning("ShowAlert");
}

void ColorLibraryNode::Fields(FieldList& field) {
    field("key", key);
    field("color", color);
}

// The names passed are separate from the members' own, so `_colors` can be renamed while the field
// stays "colors".
void ColorLibrary::Fields(FieldList& field) {
    field("colors", _colors);
    field("defaultColor", _defaultColor);
}

Color ColorLibrary::GetAssociatedColor(std::string_view key) const {
    // A linear search, so with duplicate keys the first entry wins. An unknown key or an empty
    // list gives the default colour.
    const auto node = std::ranges::find(_colors, key, &ColorLibraryNode::key);
    return node == _colors.end() ? _defaultColor : node->color;
}

SceneObject& Tools::Instantiate(const SceneObject& original, Transform* parent, Vec3 position, Quat rotation,
                                bool worlPositionStays) {
    SceneObject& copy = Engine::Instantiate(original);
    // The pose is set before parenting, so that `worlPositionStays` decides what the parent does
    // to it. Set afterwards, it would override that choice.
    copy.GetTransform().SetPosition(position);
    copy.GetTransform().SetRotation(rotation);
    copy.GetTransform().SetParent(parent, worlPositionStays);
    return copy;
}

Color Tools::HexToRGB(std::string_view hex) {
    // Whatever follows the sixth character is ignored, so "FF8000FF" reads like "FF8000": 1,
    // 0.502, 0. Shorter text yields fewer than three bytes and throws.
    const auto bytes = FromHex(hex.substr(0, 6));
    if (!bytes || bytes->size() != 3) throw FormatError(fmt::format("\"{}\" is not a colour", hex));
    const auto channel = [&](int index) { return static_cast<unsigned char>((*bytes)[index]) / 255.0f; };
    return {channel(0), channel(1), channel(2), 1};
}

int Tools::Distance(Color a, Color b) {
    // Each channel is cut to a whole number before the sum, so a difference of 0.5 counts as 127.
    // Alpha plays no part.
    const auto apart = [](float x, float y) { return static_cast<int>(std::abs(x - y) * 255); };
    return apart(a.r, b.r) + apart(a.g, b.g) + apart(a.b, b.b);
}

float Tools::ColorDistance(Color a, Color b) {
    const CIE_LAB first = XYZToCIE_LAB(RGBToXYZ(a)), second = XYZToCIE_LAB(RGBToXYZ(b));
    // Only the first colour's chroma sets the weights, so swapping the arguments can change the
    // result. At a chroma of 40 the chroma difference is divided by 2.8 and the hue difference by
    // 1.6.
    const float chroma = std::hypot(first.A, first.B);
    const float deltaL = first.L - second.L, deltaC = std::hypot(second.A, second.B) - chroma;
    const float deltaE = std::hypot(deltaL, first.A - second.A, first.B - second.B);
    const bool hueDiffers = std::sqrt(deltaE) > std::sqrt(std::abs(deltaL)) + std::sqrt(std::abs(deltaC));
    // Hue is what remains of the total once lightness and chroma are taken out. The `max` keeps a
    // rounding error from putting a negative number under the root.
    const float deltaH =
        hueDiffers ? std::sqrt(std::max(0.0f, deltaE * deltaE - deltaL * deltaL - deltaC * deltaC)) : 0;
    return std::hypot(deltaL, deltaC / (1 + 0.045f * chroma), deltaH / (1 + 0.015f * chroma));
}

// Undoes the sRGB curve for each channel, then mixes the channels on a scale of 0 to 100. White
// comes out near 95.05, 100, 108.9.
Vec3 Tools::RGBToXYZ(Color color) {
    const auto linear = [](float c) {
        return 100 * (c > 0.04045f ? std::pow((c + 0.055f) / 1.055f, 2.4f) : c / 12.92f);
    };
    const Vec3 rgb{linear(color.r), linear(color.g), linear(color.b)};
    return {glm::dot(rgb, {0.4124f, 0.3576f, 0.1805f}), glm::dot(rgb, {0.2126f, 0.7152f, 0.0722f}),
            glm::dot(rgb, {0.0193f, 0.1192f, 0.9505f})};
}

Tools::CIE_LAB Tools::XYZToCIE_LAB(Vec3 xyz) {
    // The straight line replaces the cube root near zero and meets it at the threshold, where both
    // give about 0.207. Black gives 16/116, which makes its L exactly the intended 116 * 16/116 -
    // 16 = 0.
    const auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116; };
    return {116 * f(xyz.y) - 16, 500 * (f(xyz.x) - f(xyz.y)), 200 * (f(xyz.y) - f(xyz.z))};
}

void RotateTargetByTouch::OnDrag(PointerEventData& event) {
    // Multiplying on the right turns the target about its own up axis, whatever its present tilt.
    _target->SetLocalRotation(_target->LocalRotation() * AngleAxis(-event.delta.x, kUp));
}

}  // namespace Norvane::Core
