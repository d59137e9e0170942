// A stat has three stacked layers: the character's own value, the value with equipment, and the current value.
#pragma once

#include "kernel/lang/string_enum.h"
#include "platform/engine.h"

namespace Norvane::Core {

STRING_ENUM(StatType, NONE, NONE, HP, MAX_HP);

enum class EStatValueType { Character = 0, Equipped = 1, Modified = 2 };

/// The layer below; the lowest is its own.
EStatValueType PreviousLayer(EStatValueType layer);

class StatLinker;
class StatModifier;
/// Modifiers and linkers are told apart by identity.
using StatModifiers = std::vector<std::shared_ptr<StatModifier>>;
using StatLinkers = std::vector<std::shared_ptr<StatLinker>>;

/// Values of a stat: an observer hears the current one at once, if it passes the stream's filter, and then the changes.
/// Subscribe only while the stat lives. The default stream is empty.
class StatStream {
public:
    using Filter = std::function<bool(float)>;

    StatStream() = default;
    StatStream(Observable<float>& source, Filter filter) : _source(&source), _filter(std::move(filter)) {}
    Connection Subscribe(std::function<void(float)> observer) const;

private:
    Observable<float>* _source = nullptr;
    Filter _filter;
};

class IStat {
public:
    virtual ~IStat() = default;
    virtual StatType Type() const = 0;
    virtual float GetValue(EStatValueType layer) const = 0;
    float GetBaseValue() const { return GetValue(EStatValueType::Equipped); }
    float GetCurrentValue() const { return GetValue(EStatValueType::Modified); }

    /// A permanent modifier is applied once and not kept, so recomputing its layer drops its effect.
    virtual void AddModifier(std::shared_ptr<StatModifier> modifier) = 0;
    virtual void DeleteModifier(std::shared_ptr<StatModifier> modifier) = 0;
    virtual void ClearModifiers() = 0;

    virtual StatStream Where(StatStream::Filter predicate) = 0;
    StatStream SubscribeOnValueChange() { return Where(nullptr); }
    /// All these streams of one stat share the last value seen, so only the first of them hears a decrease.
    virtual StatStream OnValueDecreased() = 0;
};

class IStatLinkable {
public:
    virtual ~IStatLinkable() = default;
    virtual void AddLinker(std::shared_ptr<StatLinker> linker) = 0;
    virtual void RemoveLinker(std::shared_ptr<StatLinker> linker) = 0;
    virtual void ClearLinkers() = 0;
};

class Stat : public IStat, public IStatLinkable {
public:
    /// Stands in for a missing stat.
    static const std::shared_ptr<IStat>& GetNullStat();

    Stat(StatType type, float baseValue);
    Stat(const Stat&) = delete;

    StatType Type() const override { return _type; }
    float GetValue(EStatValueType layer) const override;
    // These recompute the layers above.
    void SetValue(EStatValueType layer, float value);
    void AddValue(EStatValueType layer, float value) { SetValue(layer, GetValue(layer) + value); }
    void SubstractValue(EStatValueType layer, float value) { AddValue(layer, -value); }
    // These recompute nothing.
    void SetModifiedValue(float value);
    void AddToModifiedValue(float value) { AddValue(EStatValueType::Modified, value); }
    void SubstractFromModifiedValue(float value) { AddToModifiedValue(-value); }

    /// Recomputes the layers above this one. Observers hear only the final value.
    void CalculateValue(EStatValueType layer);
    void CalculateEquippedValue();
    void CalculateModifiedValue();

    void AddModifier(std::shared_ptr<StatModifier> modifier) override;
    void DeleteModifier(std::shared_ptr<StatModifier> modifier) override;
    void ClearModifiers() override;
    void ClearModifiers(EStatValueType layer);
    // Null for the character's own layer, which keeps none.
    StatModifiers* GetModifiers(EStatValueType layer);
    StatLinkers* GetLinkers(EStatValueType layer);

    void AddLinker(std::shared_ptr<StatLinker> linker) override;
    void RemoveLinker(std::shared_ptr<StatLinker> linker) override;
    void ClearLinkers() override;

    StatStream Where(StatStream::Filter predicate) override { return {_modifiedValue, std::move(predicate)}; }
    StatStream OnValueDecreased() override;

private:
    void Recompute(EStatValueType layer);

    StatType _type;
    float _characterValue, _equippedValue, _lastValue;
    Observable<float> _modifiedValue;
    /// Stands in for the current value during a recomputation.
    std::optional<float> _scratch;
    StatModifiers _equippedModifiers, _modifiers;
    StatLinkers _equippedLinkers, _linkers;
};

class NullStat : public IStat {
public:
    StatType Type() const override { return StatType::NONE; }
    float GetValue(EStatValueType) const override { return 0; }
    void AddModifier(std::shared_ptr<StatModifier>) override {}
    void DeleteModifier(std::shared_ptr<StatModifier>) override {}
    void ClearModifiers() override {}
    StatStream Where(StatStream::Filter) override { return {}; }
    StatStream OnValueDecreased() override { return {}; }
};

/// Keeps a stat within bounds, by replacing an add or multiply modifier that would cross one with one that reaches it.
class StatLockerDecorator : public IStat {
public:
    explicit StatLockerDecorator(std::shared_ptr<IStat> statBase) : _statBase(std::move(statBase)) {}

    StatType Type() const override { return _statBase->Type(); }
    float GetValue(EStatValueType layer) const override { return _statBase->GetValue(layer); }
    void AddModifier(std::shared_ptr<StatModifier> modifier) override;
    void DeleteModifier(std::shared_ptr<StatModifier> modifier) override;
    void ClearModifiers() override { _statBase->ClearModifiers(); }
    StatStream Where(StatStream::Filter predicate) override { return _statBase->Where(std::move(predicate)); }
    StatStream OnValueDecreased() override { return _statBase->OnValueDecreased(); }

protected:
    /// The value itself when it is within bounds, else the bound.
    virtual float Limit(float value) const = 0;

private:
    std::shared_ptr<IStat> _statBase;
    std::map<std::shared_ptr<StatModifier>, StatModifiers> _replacements;
};

/// At most the base value.
class MaxStatLockerDecorator : public StatLockerDecorator {
public:
    using StatLockerDecorator::StatLockerDecorator;

protected:
    float Limit(float value) const override { return std::min(value, GetBaseValue()); }
};

class MinStatLockerDecorator : public StatLockerDecorator {
public:
    MinStatLockerDecorator(std::shared_ptr<IStat> statBase, float minValue)
        : StatLockerDecorator(std::move(statBase)), _minValue(minValue) {}

protected:
    float Limit(float value) const override { return std::max(value, _minValue); }

private:
    float _minValue;
};

/// Between 0 and the base value.
class MaxAndMinStatLockerDecorator : public StatLockerDecorator {
public:
    using StatLockerDecorator::StatLockerDecorator;

protected:
    float Limit(float value) const override { return value > GetBaseValue() ? GetBaseValue() : std::max(value, 0.0f); }
};

/// The stats of one owner, by type. A modifier for a type that it does not hold is ignored.
class StatsCollection {
public:
    using Stats = std::vector<std::shared_ptr<IStat>>;

    /// Throws when two have one type.
    explicit StatsCollection(const Stats& stats = {});

    /// These replace a stat of the same type.
    void AddStats(const Stats& stats);
    void AddStat(const std::shared_ptr<IStat>& stat);
    /// The null stat when there is none.
    std::shared_ptr<IStat> GetStat(StatType type) const;
    bool HasStat(StatType type) const { return _stats.Contains(type); }
    void Clear() { _stats.Clear(); }

    void AddModifier(const std::shared_ptr<StatModifier>& modifier);
    void AddModifierList(const StatModifiers& modifiers);
    void RemoveModifier(const std::shared_ptr<StatModifier>& modifier);
    void RemoveModifierList(const StatModifiers& modifiers);
    void ClearModifiersOfStat(StatType type) { GetStat(type)->ClearModifiers(); }

    auto begin() const { return std::views::values(_stats).begin(); }
    auto end() const { return std::views::values(_stats).end(); }

private:
    OrderedMap<StatType, std::shared_ptr<IStat>> _stats;
};

}  // namespace Norvane::Core
