#include "ui_framework/services/ui_services.h"

#include "platform/audio/haptics.h"
#include "platform/io/preferences.h"

namespace Norvane::UI {

namespace {

constexpr std::string_view kVibrationKey = "13a9e14b1afdca44c1131bd4854ae3c5";
constexpr int kContextClick = 6, kVirtualKey = 1, kLongPress = 0;

struct LastVibration {
    double time = 0;
};

void Pulse(int constant) {
    if (!HapticsSystem::IsVibrationEnabled() || !HapticsSystem::CanVibrate()) return;
    GetModule<LastVibration>().time = GetClock().Time();
    GetModule<Haptics>().Perform(constant);
}

}  // namespace

void ValueCacheSystem::ReleaseValue(const std::string& valueId, double value) {
    if (double* pending = _cachedResourceValues.Find(valueId)) *pending -= value;
}

bool HapticsSystem::IsVibrationEnabled() {
    return GetPreferences().GetInt(kVibrationKey, 1) == 1;
}

void HapticsSystem::ToogleVibration(bool enable) {
    GetPreferences().SetInt(kVibrationKey, enable ? 1 : 0);
}

bool HapticsSystem::CanVibrate() {
    return GetClock().Time() - GetModule<LastVibration>().time >= MAX_TIME_BETWEEN_VIBRATIONS;
}

void HapticsSystem::LightFeedback() {
    Pulse(kContextClick);
}

void HapticsSystem::MediumFeedback() {
    Pulse(kVirtualKey);
}

void HapticsSystem::HeavyFeedback() {
    Pulse(kLongPress);
}

}  // namespace Norvane::UI
