/*
 * Computes a stat from the bottom up: each higher layer starts as a copy of the one below, then
 * takes its modifiers and after them its linkers. Writing a lower layer rebuilds those above it,
 * while writing the current value rebuilds nothing. During a rebuild _scratch holds the current
 * value and also marks that one is under way, so the writes of modifiers neither start another nor
 * reach observers. StatLockerDecorator wraps a stat and may swap a modifier before passing it on,
 * and StatsCollection hands each modifier to the stat of its type.
 */
#include "rules/stats/stat.h"

#include "rules/stats/stat_modifiers.h"

namespace Norvane::Core {
namespace {

using enum EStatValueType;

// Takes out one entry only, so a modifier added twice stays once. The order of the rest is kept,
// and with it the order in which a rebuild applies them.
template <class T>
bool RemoveFirst(std::vector<T>& list, const T& item) {
    const auto found = std::ranges::find(list, item);
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

/// Where an add or multiply modifier would take the current value; nothing for any other.
std::optional<float> Outcome(const StatModifier* modifier, float current) {
    // A null pointer fails both casts too, so it goes on to the wrapped stat, which reports it.
    if (dynamic_cast<const AddStatModifier*>(modifier)) return current + modifier->value;
    if (dynamic_cast<const MultiplyStatModifier*>(modifier)) return current + current * modifier->value;
    return std::nullopt;
}

}  // namespace

EStatValueType PreviousLayer(EStatValueType layer) {
    return layer == Modified ? Equipped : Character;
}

Connection StatStream::Subscribe(std::function<void(float)> observer) const {
    if (!_source) return {};
    // Filter and observer are copied into the callback, so the connection does not need this
    // stream object. The filter runs once per value, which matters for one that keeps state, as in
    // OnValueDecreased.
    return _source->Subscribe([filter = _filter, observer](float value) {
        if (!filter || filter(value)) observer(value);
    });
}

const std::shared_ptr<IStat>& Stat::GetNullStat() {
    static const std::shared_ptr<IStat> stat = std::make_shared<NullStat>();
    return stat;
}

Stat::Stat(StatType type, float baseValue)
    : _type(type),
      _characterValue(baseValue),
      _equippedValue(baseValue),
      _lastValue(baseValue),
      _modifiedValue(baseValue) {}

float Stat::GetValue(EStatValueType layer) const {
    if (layer == Modified) return _scratch.value_or(_modifiedValue.Value());
    return layer == Equipped ? _equippedValue : _characterValue;
}

void Stat::SetValue(EStatValueType layer, float value) {
    if (layer == Modified) return SetModifiedValue(value);
    (layer == Equipped ? _equippedValue : _characterValue) = value;
    CalculateValue(layer);
}

void Stat::SetModifiedValue(float value) {
    if (_scratch) {
        _scratch = value;
    } else {
        _modifiedValue.SetValue(value);
    }
}

void Stat::CalculateValue(EStatValueType layer) {
    if (_scratch) return;  // the recomputation under way will get there
    if (layer == Character) CalculateEquippedValue();
    if (layer == Equipped) CalculateModifiedValue();
}

void Stat::CalculateEquippedValue() {
    // Setting _scratch keeps each write of Recompute from rebuilding the current layer.
    // CalculateModifiedValue then does that once, from the finished equipped value.
    _scratch = _modifiedValue.Value();
    Recompute(Equipped);
    CalculateModifiedValue();
}

void Stat::CalculateModifiedValue() {
    _scratch = _equippedValue;
    Recompute(Modified);
    // _scratch is emptied before observers are called, so an observer may change the stat again
    // and have that rebuilt and published as usual.
    _modifiedValue.SetValue(*std::exchange(_scratch, std::nullopt));
}

// Needs _scratch to be set, and a layer above the character's own, for which GetModifiers gives
// null. With 100 below, an add of 20 and a multiply of 0.5 give 100 + 20 + 50 = 170 in either
// order, since the multiply reads the layer below.
void Stat::Recompute(EStatValueType layer) {
    SetValue(layer, GetValue(PreviousLayer(layer)));
    for (const auto& modifier : *GetModifiers(layer)) modifier->ApplyTo(*this);
    // A linker counts only when its own layer is rebuilt; otherwise its share would pile up there.
    for (const StatLinkers* linkers : {&_equippedLinkers, &_linkers}) {
        for (const auto& linker : *linkers) {
            if (linker->valueType == layer) linker->ApplyTo(*this);
        }
    }
}

// On the equipped layer, an add of 20 turns 100 into 120 and rebuilds the current value from
// there. On the current layer it is simply added, with no rebuild.
void Stat::AddModifier(std::shared_ptr<StatModifier> modifier) {
    if (!modifier) return Log::Error("#Stats# Received modifier is null");
    modifier->ApplyTo(*this);
    if (StatModifiers* kept = GetModifiers(modifier->valueType); kept && !modifier->IsPermanent)
        kept->push_back(modifier);
    CalculateValue(modifier->valueType);
}

void Stat::DeleteModifier(std::shared_ptr<StatModifier> modifier) {
    StatModifiers* kept = modifier ? GetModifiers(modifier->valueType) : nullptr;
    // Only a modifier found in the list is taken off again; subtracting one that was not kept
    // could remove an effect that is no longer there.
    if (!kept || !RemoveFirst(*kept, modifier)) return;
    modifier->UnApplyFrom(*this);
    CalculateValue(modifier->valueType);
}

void Stat::ClearModifiers() {
    // Both lists must be empty before the rebuild, which then runs once from the character's own
    // value. Linkers stay and are applied again.
    _equippedModifiers.clear();
    ClearModifiers(Modified);
}

void Stat::ClearModifiers(EStatValueType layer) {
    if (StatModifiers* kept = GetModifiers(layer)) kept->clear();
    CalculateEquippedValue();
}

StatModifiers* Stat::GetModifiers(EStatValueType layer) {
    if (layer == Character) return nullptr;
    return layer == Equipped ? &_equippedModifiers : &_modifiers;
}

StatLinkers* Stat::GetLinkers(EStatValueType layer) {
    if (layer == Character) return nullptr;
    return layer == Equipped ? &_equippedLinkers : &_linkers;
}

void Stat::AddLinker(std::shared_ptr<StatLinker> linker) {
    if (!linker) return Log::Error("#Stat# Trying to add a null linker");
    _linkers.push_back(linker);
    // The rebuild that this may start covers only the layers above the linker's own and skips the
    // linker there, so its share is not counted twice.
    linker->ApplyTo(*this);
}

void Stat::RemoveLinker(std::shared_ptr<StatLinker> linker) {
    if (!linker) return Log::Error("#Stat# Trying to remove a null linker");
    if (RemoveFirst(_linkers, linker)) linker->UnApplyFrom(*this);
}

// Goes one by one so that each share is subtracted. RemoveLinker takes its argument by value,
// which keeps the linker alive once its entry is erased.
void Stat::ClearLinkers() {
    while (!_linkers.empty()) RemoveLinker(_linkers.front());
}

StatStream Stat::OnValueDecreased() {
    // The filter stores every value it sees, not just the drops: after 100, 80 is heard, 90 is
    // only remembered, and 85 is heard again.
    return Where([this](float value) { return value < std::exchange(_lastValue, value); });
}

void StatLockerDecorator::AddModifier(std::shared_ptr<StatModifier> modifier) {
    const float current = GetCurrentValue();
    const std::optional<float> outcome = Outcome(modifier.get(), current);
    if (!outcome || Limit(*outcome) == *outcome) return _statBase->AddModifier(std::move(modifier));

    // With a current value of 90 and an upper bound of 100, an add of 30 would reach 120, so an
    // add of 10 goes in instead.
    const auto replacement = StatModifierFactory::CreateAddModifier(
        modifier->type, modifier->ID, Limit(*outcome) - current, modifier->IsPermanent, Modified);
    _replacements[modifier].push_back(replacement);
    _statBase->AddModifier(replacement);
}

void StatLockerDecorator::DeleteModifier(std::shared_ptr<StatModifier> modifier) {
    const auto replaced = _replacements.extract(modifier);
    if (!replaced) return _statBase->DeleteModifier(std::move(modifier));
    // For a replaced modifier the wrapped stat was given the replacements, so those are deleted in
    // its place.
    for (const auto& replacement : replaced.mapped()) _statBase->DeleteModifier(replacement);
}

StatsCollection::StatsCollection(const Stats& stats) {
    for (const auto& stat : stats) _stats.Add(Require(stat).Type(), stat);
}

void StatsCollection::AddStats(const Stats& stats) {
    for (const auto& stat : stats) AddStat(stat);
}

void StatsCollection::AddStat(const std::shared_ptr<IStat>& stat) {
    _stats.Set(Require(stat).Type(), stat);
}

std::shared_ptr<IStat> StatsCollection::GetStat(StatType type) const {
    return _stats.Get(type, Stat::GetNullStat());
}

void StatsCollection::AddModifier(const std::shared_ptr<StatModifier>& modifier) {
    GetStat(Require(modifier).type)->AddModifier(modifier);
}

// Each modifier takes effect by itself, so observers may hear the values in between.
void StatsCollection::AddModifierList(const StatModifiers& modifiers) {
    for (const auto& modifier : modifiers) AddModifier(modifier);
}

void StatsCollection::RemoveModifier(const std::shared_ptr<StatModifier>& modifier) {
    GetStat(Require(modifier).type)->DeleteModifier(modifier);
}

void StatsCollection::RemoveModifierList(const StatModifiers& modifiers) {
    for (const auto& modifier : modifiers) RemoveModifier(modifier);
}

}  // namespace Norvane::Core
