// What keeps a canvas readable on tablets and on phones with a notch. Sizes are in screen pixels.
#pragma once

#include "platform/canvas/controls.h"
#include "platform/engine.h"

namespace Norvane::Core::UI {

/// Once there is a main camera, has its scaler match a phone's width or a tablet's height, for good.
class iPadCanvasScaler : public Component {
public:
    void Fields(FieldList& field) override { field("canvasScaler", _canvasScaler); }
    void WhenEnabled() override;

    void AdjustForMobile() { _canvasScaler->SetMatchWidthOrHeight(0); }
    void AdjustForTablet() { _canvasScaler->SetMatchWidthOrHeight(1); }

private:
    Routine Setup();

    Ref<CanvasScaler> _canvasScaler;
    bool _isSetup = false;
};

struct OrientationData {
    void Fields(FieldList& field);

    ScreenOrientation orientation = ScreenOrientation::Portrait;
    Rect SafeArea;
};

/// A device's safe areas, for tools that simulate it.
struct SimulatedDeviceData : Asset {
    void Fields(FieldList& field) override;

    const OrientationData& Portrait() const { return orientationData.at(0); }
    const OrientationData& PortraitUpsideDown() const { return orientationData.at(1); }
    const OrientationData& LandscapeLeft() const { return orientationData.at(2); }
    const OrientationData& LandscapeRight() const { return orientationData.at(3); }

    std::string deviceName;
    std::vector<OrientationData> orientationData{{ScreenOrientation::Portrait},
                                                 {ScreenOrientation::PortraitUpsideDown},
                                                 {ScreenOrientation::LandscapeLeft},
                                                 {ScreenOrientation::LandscapeRight}};
    std::string notes;
};

/// Anchors "_safeArea", or else its own rectangle, to the screen's safe area, and again whenever that changes.
class SafeAreaFitter : public Component {
public:
    void Fields(FieldList& field) override;
    void WhenCreated() override;

    void FitToSafeArea();

private:
    /// What a fit depends on, apart from the offset.
    struct Conditions {
        Vec2 screen{0}, safeMin{0}, safeMax{0};
        ScreenOrientation orientation{};
        bool symmetric = false;
        bool operator==(const Conditions&) const = default;
    };

    void Update() override;
    /// Portrait, or portrait upside down: the orientations whose notch is above or below the safe area.
    bool IsPortraitScreen() const;
    Conditions CurrentConditions() const;
    static Rect AnchorsInPixels(const Conditions& conditions);

    Ref<RectTransform> _safeArea;
    bool _ensureNotchSymmetry = false;
    bool _ignoreVerticalSafeArea = false, _ignoreTopSafeArea = true, _ignoreBottomSafeArea = true;
    bool _applyOffset = false;
    Vec2 _offset{0};
    Ref<SceneObject> _debugInfo;
    Ref<Label> _debugLabel;
    // For tools only.
    bool _simulateDevice = false, _activateDebugInfo = false;
    ScreenOrientation _simulatedOrientation = ScreenOrientation::LandscapeLeft;
    std::shared_ptr<SimulatedDeviceData> _simulatedDevice;

    Conditions _lastConditions;
    Vec2 _lastOffset{0};
};

// For log lines.
std::string Describe(Vec2 vector);
std::string Describe(const Rect& rect);

}  // namespace Norvane::Core::UI
