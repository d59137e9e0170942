#pragma once

#include "platform/engine.h"
#include "platform/input/pointer_events.h"

namespace Norvane::Core {

/// The languages that a device may report, by their English names.
NAMED_ENUM(SystemLanguage, Arabic = 1, Basque = 2, Catalan = 5, Chinese, Czech, Danish, Dutch, English = 10, Finnish,
           French, German, Greek, Hebrew, Hindi, Hungarian, Indonesian, Italian, Japanese, Korean, Norwegian, Polish,
           Portuguese, Romanian, Russian, Spanish = 34, Swedish, Thai, Turkish, Ukrainian, Vietnamese);
/// The languages that the game is written in; `EnumName` gives the code for `Localization::SwitchLanguage`.
NAMED_ENUM(LanguageCode, EN = 44, ES = 57);

struct LanguageUtil {
    /// English for a language that is not listed.
    static SystemLanguage GetDeviceLanguage();
    static LanguageCode GetLanguageCode(SystemLanguage language);
};

struct RandomIdGenerator {
    /// "ID<Unix seconds>-<random number>"
    static std::string GenerateNewId();
};

/// This platform has no native alerts: showing one logs a warning, and the callback is never called.
struct NativeAlert {
    using ButtonCallback = std::function<void(const std::string&)>;

    static void ShowDisconnectionAlert(const ButtonCallback& buttonCallback);
    static void ShowQuitAlert(const ButtonCallback& buttonCallback);
    static void ShowAlert(std::string_view alertTitle, std::string_view alertMessage, std::string_view alertButton,
                          const ButtonCallback& buttonCallback);
    static void ShowAlert(std::string_view alertTitle, std::string_view alertMessage, std::string_view acceptButton,
                          std::string_view cancelButton, const ButtonCallback& buttonCallback);
    static void ClearAlertCallback(const ButtonCallback& buttonCallback) {}
};

class IColorLibrary {
public:
    virtual ~IColorLibrary() = default;
    virtual Color GetAssociatedColor(std::string_view key) const = 0;
};

struct ColorLibraryNode {
    void Fields(FieldList& field);

    std::string key;
    Color color;
};

class ColorLibrary : public Asset, public IColorLibrary {
public:
    void Fields(FieldList& field) override;
    Color GetAssociatedColor(std::string_view key) const override;

private:
    std::vector<ColorLibraryNode> _colors;
    Color _defaultColor;
};

struct Tools {
    struct CIE_LAB {
        float L = 0, A = 0, B = 0;
    };

    /// A copy at that pose, which is then put under `parent`.
    static SceneObject& Instantiate(const SceneObject& original, Transform* parent, Vec3 position, Quat rotation,
                                    bool worlPositionStays);
    template <std::derived_from<Component> T>
    static T& Instantiate(const T& original, Transform* parent, Vec3 position, Quat rotation, bool worlPositionStays) {
        return Instantiate(original.GetObject(), parent, position, rotation, worlPositionStays)
            .template RequireComponent<T>();
    }
    template <class T>
    static T& Instantiate(const SceneObject& original) {
        return Instantiate(original, nullptr, Vec3(0), Quat(1, 0, 0, 0), true).RequireComponent<T>();
    }

    /// "RRGGBB", without a "#". Throws `FormatError`.
    static Color HexToRGB(std::string_view hex);
    static std::string ColorToHex(Color color) { return color.Hex().substr(0, 6); }
    /// The sum of the channels' differences, from 0 to 765.
    static int Distance(Color a, Color b);
    /// The CIE94 difference, which is weighted by the first colour's chroma.
    static float ColorDistance(Color a, Color b);
    static Vec3 RGBToXYZ(Color color);
    static CIE_LAB XYZToCIE_LAB(Vec3 xyz);
    /// The game never runs inside an editor.
    static bool IsEditorInputPrefixPressed() { return false; }
};

/// Turns its target by one degree for each pixel dragged sideways.
class RotateTargetByTouch : public Component, public IDragHandler {
public:
    void Fields(FieldList& field) override { field("target", _target); }
    void OnDrag(PointerEventData& event) override;

private:
    Ref<Transform> _target;
};

}  // namespace Norvane::Core
