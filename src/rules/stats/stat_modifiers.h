#pragma once

#include "rules/stats/stat.h"

namespace Norvane::Core {

/// A change to one layer of the stat of its type. One for the character's own layer is never kept.
class StatModifier {
public:
    /// Changes nothing, and is meant for no stat.
    static const std::shared_ptr<StatModifier>& GetNullModifier();

    StatModifier(StatType type, std::string id, float value, bool permanent, EStatValueType valueType)
        : type(type), value(value), ID(std::move(id)), valueType(valueType), IsPermanent(permanent) {}
    virtual ~StatModifier() = default;

    virtual void ApplyTo(Stat& stat) { stat.AddValue(valueType, Delta(stat)); }
    virtual void UnApplyFrom(Stat& stat) { stat.SubstractValue(valueType, Delta(stat)); }
    EStatValueType PreviousValueType() const { return PreviousLayer(valueType); }

    const StatType type;
    const float value;
    const std::string ID;
    const EStatValueType valueType;
    const bool IsPermanent;

protected:
    /// Worked out anew at every application and removal.
    virtual float Delta(const Stat& stat) const = 0;
};

class AddStatModifier : public StatModifier {
public:
    using StatModifier::StatModifier;

protected:
    float Delta(const Stat&) const override { return value; }
};

/// Adds a multiple of the layer below.
class MultiplyStatModifier : public StatModifier {
public:
    using StatModifier::StatModifier;

protected:
    float Delta(const Stat& stat) const override { return stat.GetValue(PreviousValueType()) * value; }
};

/// Adds a percentage of the layer below.
class PercentageStatModifier : public StatModifier {
public:
    using StatModifier::StatModifier;
    float PercentageValue() const { return value / 100; }

protected:
    float Delta(const Stat& stat) const override { return stat.GetValue(PreviousValueType()) * PercentageValue(); }
};

/// Rounds halves to even. It remembers what it added, so it serves one stat at a time.
class RoundedPercentageStatModifier : public PercentageStatModifier {
public:
    using PercentageStatModifier::PercentageStatModifier;
    void ApplyTo(Stat& stat) override;
    void UnApplyFrom(Stat& stat) override { stat.SubstractValue(valueType, _appliedValue); }

private:
    float _appliedValue = 0;
};

class NullModifier : public StatModifier {
public:
    NullModifier() : StatModifier(StatType::NONE, "null modifier", 0, false, EStatValueType::Modified) {}

protected:
    float Delta(const Stat&) const override { return 0; }
};

struct StatModifierFactory {
    /// "12" adds, "*2" multiplies, and "%10" is a percentage, which always goes on the top layer. A text without a
    /// number gives the null modifier.
    static std::shared_ptr<StatModifier> Parse(std::string_view v, StatType type, bool permanent, bool round,
                                               EStatValueType valueType);

    static std::shared_ptr<StatModifier> CreateAddModifier(StatType type, std::string id, float value, bool permanent,
                                                           EStatValueType layer);
    static std::shared_ptr<StatModifier> CreateMultModifier(StatType type, std::string id, float value, bool permanent,
                                                            EStatValueType layer);
    static std::shared_ptr<StatModifier> CreateSubModifier(StatType type, std::string id, float value, bool permanent,
                                                           EStatValueType layer);
    static std::shared_ptr<StatModifier> CreateSubMultModifier(StatType type, std::string id, float value,
                                                               bool permanent, EStatValueType layer);
};

/// Adds to one stat a share of another.
class StatLinker {
public:
    StatLinker(std::shared_ptr<IStat> stat, EStatValueType valueType) : valueType(valueType), _stat(std::move(stat)) {}
    virtual ~StatLinker() = default;

    virtual void ApplyTo(Stat& stat) = 0;
    virtual void UnApplyFrom(Stat& stat) = 0;
    IStat& LinkedStat() const { return Require(_stat); }

    const EStatValueType valueType;

private:
    std::shared_ptr<IStat> _stat;
};

class RatioBasedLinker : public StatLinker {
public:
    RatioBasedLinker(std::shared_ptr<IStat> stat, EStatValueType valueType, float ratio)
        : StatLinker(std::move(stat), valueType), _ratio(ratio) {}

    /// Cut to a whole number, toward zero.
    float Value() const { return std::trunc(LinkedStat().GetValue(valueType) * _ratio); }
    void ApplyTo(Stat& stat) override { stat.AddValue(valueType, Value()); }
    void UnApplyFrom(Stat& stat) override { stat.SubstractValue(valueType, Value()); }

private:
    float _ratio;
};

}  // namespace Norvane::Core
