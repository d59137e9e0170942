#pragma once

#include "platform/engine.h"

namespace Norvane::UI {

/// The input lock. It is not counted: one `Unlock` ends any number of `Lock`s, and any other filter.
class IFilterInputService {
public:
    virtual ~IFilterInputService() = default;
    virtual void Unlock() = 0;
    virtual void Lock() = 0;
    virtual bool IsFilterEnabled() const = 0;
    /// The name of the only object that takes touches while a filter is set.
    virtual std::string GetClickableObject() const = 0;
    virtual bool IsBackButtonAllowed() const = 0;
};

class ISoundService {
public:
    virtual ~ISoundService() = default;
    virtual void Play(const std::string& soundName) = 0;
    virtual void PlayDefaultClick() = 0;
};

class INumberFormatService {
public:
    virtual ~INumberFormatService() = default;
    virtual std::string ToResourceValue(double amount, const std::string& resourceId) const = 0;
};

/// Amounts that the game has counted already but that are still flying to where they are shown.
class IValueCacheSystem {
public:
    virtual ~IValueCacheSystem() = default;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    virtual double GetValue(const std::string& valueId) const = 0;
    virtual void AddValue(const std::string& valueId, double value) = 0;
    /// A key that was never added is ignored.
    virtual void ReleaseValue(const std::string& valueId, double value) = 0;
};

class ValueCacheSystem : public IValueCacheSystem {
public:
    void Initialize() override { _cachedResourceValues.Clear(); }
    void Dispose() override { _cachedResourceValues.Clear(); }
    double GetValue(const std::string& valueId) const override { return _cachedResourceValues.Get(valueId); }
    void AddValue(const std::string& valueId, double value) override { _cachedResourceValues[valueId] += value; }
    void ReleaseValue(const std::string& valueId, double value) override;

private:
    OrderedMap<std::string, double> _cachedResourceValues;
};

/// Short vibrations. One that follows another too soon is dropped.
struct HapticsSystem {
    static constexpr double MAX_TIME_BETWEEN_VIBRATIONS = 0.25;

    static bool IsVibrationEnabled();
    static void ToogleVibration(bool enable);
    static bool CanVibrate();
    static void LightFeedback();
    static void MediumFeedback();
    static void HeavyFeedback();
};

}  // namespace Norvane::UI
