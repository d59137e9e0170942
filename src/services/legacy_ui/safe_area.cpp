/*
 * Picks how a canvas scales for the device's shape, and keeps a rectangle anchored inside the
 * screen's safe area. The scaler waits for a main camera, decides once and remembers that it did.
 * The fitter takes a snapshot of the screen, turns it into pixel edges, divides those by the
 * screen size and sets the result as anchors. It stores the snapshot and the offset it used, and
 * its update compares against them to fit again after a change.
 */
#include "services/legacy_ui/safe_area.h"

#include "platform/camera/camera.h"

namespace Norvane::Core::UI {

std::string Describe(Vec2 vector) {
    return fmt::format("({}, {})", vector.x, vector.y);
}

// Prints the minimum corner and the size, not the maximum corner: a rectangle from (0, 132) to
// (1125, 2304) shows a height of 2172.
std::string Describe(const Rect& rect) {
    return fmt::format("(x:{}, y:{}, width:{}, height:{})", rect.min.x, rect.min.y, rect.Size().x, rect.Size().y);
}

void iPadCanvasScaler::WhenEnabled() {
    if (!_isSetup) StartRoutine(Setup());
}

Routine iPadCanvasScaler::Setup() {
    static constexpr float kTabletAspect = 0.6f;
    static constexpr std::array kPhones{Vec2(1125, 2436), Vec2(1440, 2960)};
    static constexpr std::array kTablets{Vec2(2048, 2732), Vec2(1668, 2388), Vec2(1536, 2048)};

    // The aspect test below dereferences the main camera, so the routine must not go on before
    // there is one.
    co_await Until([] { return Camera::Main() != nullptr; });
    const Vec2 screen = GetModule<Screen>().Size();
    // Listed sizes decide first and must match exactly, in portrait. Other screens go by the
    // camera's aspect: 0.625 counts as a tablet, 0.5625 as a phone.
    const bool isTablet = std::ranges::count(kTablets, screen) > 0 ||
                          (std::ranges::count(kPhones, screen) == 0 && Camera::Main()->Aspect() >= kTabletAspect);
    isTablet ? AdjustForTablet() : AdjustForMobile();
    _isSetup = true;
}

void OrientationData::Fields(FieldList& field) {
    field("orientation", orientation);
    field("SafeArea", SafeArea);
}

void SimulatedDeviceData::Fields(FieldList& field) {
    field("deviceName", deviceName);
    field("orientationData", orientationData);
    field("notes", notes);
}

void SafeAreaFitter::Fields(FieldList& field) {
    field("_safeArea", _safeArea);
    field("_ensureNotchSymmetry", _ensureNotchSymmetry);
    field("_ignoreVerticalSafeArea", _ignoreVerticalSafeArea);
    field("_ignoreTopSafeArea", _ignoreTopSafeArea);
    field("_ignoreBottomSafeArea", _ignoreBottomSafeArea);
    field("_applyOffset", _applyOffset);
    field("_offset", _offset);
    field("_simulateDevice", _simulateDevice);
    field("_simulatedOrientation", _simulatedOrientation);
    field("_simulatedDevice", _simulatedDevice);
    field("_activateDebugInfo", _activateDebugInfo);
    field("_debugInfo", _debugInfo);
    field("_debugLabel", _debugLabel);
}

void SafeAreaFitter::WhenCreated() {
    FitToSafeArea();
    if (_debugInfo) _debugInfo->SetActive(false);
}

void SafeAreaFitter::Update() {
    const Vec2 moved = _offset - _lastOffset;
    // The squared distance means that offset moves under 0.00001 are ignored. They still add up,
    // because the last offset changes only with a fit.
    if (CurrentConditions() == _lastConditions && !(_applyOffset && glm::dot(moved, moved) >= 1e-10f)) return;
    Log::Info("#SAFE AREA# Safe area changed");
    FitToSafeArea();
}

bool SafeAreaFitter::IsPortraitScreen() const {
    const ScreenOrientation orientation = GetModule<Screen>().Orientation();
    return orientation == ScreenOrientation::Portrait || orientation == ScreenOrientation::PortraitUpsideDown;
}

SafeAreaFitter::Conditions SafeAreaFitter::CurrentConditions() const {
    const Screen& screen = GetModule<Screen>();
    Rect safe = screen.SafeArea();
    // An edge is ignored when both its own flag and the vertical flag are set. With a height of
    // 2436 and a safe range of 102 to 2304, ignoring the top alone gives 102 to 2436.
    if (_ignoreVerticalSafeArea && _ignoreTopSafeArea) safe.max.y = screen.Size().y;
    if (_ignoreVerticalSafeArea && _ignoreBottomSafeArea) safe.min.y = 0;
    return {screen.Size(), safe.min, safe.max, screen.Orientation(), _ensureNotchSymmetry};
}

Rect SafeAreaFitter::AnchorsInPixels(const Conditions& conditions) {
    Rect area{conditions.safeMin, conditions.safeMax};
    if (!conditions.symmetric) return area;
    // The side opposite the notch gets the notch's inset.
    switch (conditions.orientation) {
        // With a height of 2436 and a safe range of 102 to 2304, the top inset of 132 replaces the
        // bottom one, giving 132 to 2304. If the top is ignored, the copied inset is 0.
        case ScreenOrientation::Portrait: area.min.y = conditions.screen.y - area.max.y; break;
        case ScreenOrientation::PortraitUpsideDown: area.max.y = conditions.screen.y - area.min.y; break;
        case ScreenOrientation::LandscapeLeft: area.max.x = conditions.screen.x - area.min.x; break;
        case ScreenOrientation::LandscapeRight: area.min.x = conditions.screen.x - area.max.x; break;
    }
    return area;
}

void SafeAreaFitter::FitToSafeArea() {
    const Conditions conditions = CurrentConditions();
    Log::Info("#SAFE AREA# Full screen rect is {}\nSafe area rect is {}", Describe(Rect{Vec2(0), conditions.screen}),
              Describe(Rect{conditions.safeMin, conditions.safeMax}));
    const Rect pixels = AnchorsInPixels(conditions);
    Log::Info("#ANCHORS# min: {} max: {}", Describe(pixels.min), Describe(pixels.max));

    Vec2 min = pixels.min / conditions.screen, max = pixels.max / conditions.screen;
    if (_applyOffset) {
        // A positive offset moves both edges inwards: 50 pixels on a width of 1000 turn 0 and 1
        // into 0.05 and 0.95. A negative one widens the area, and the clamp stops it at the
        // screen's edges.
        min = glm::clamp(min + _offset / conditions.screen, 0.0f, 1.0f);
        max = glm::clamp(max - _offset / conditions.screen, 0.0f, 1.0f);
    }
    (_safeArea ? *_safeArea : RectOf(*this)).SetAnchors(min, max);
    _lastConditions = conditions;
    _lastOffset = _offset;

    if (_debugLabel) {
        // Reads the screen again to show the device's own area, before ignored edges, symmetry or
        // offset.
        const Rect raw = GetModule<Screen>().SafeArea();
        _debugLabel->SetText(fmt::format("Device SafeArea Position: {}\n Device SafeArea Size: {}", Describe(raw.min),
                                         Describe(raw.Size())));
    }
}

}  // namespace Norvane::Core::UI
