/*
 * Builds modifiers from text or from numbers. Parse picks the class by the first character of the
 * text. Subtraction has no class of its own: it becomes an add or multiply modifier with the value
 * negated.
 */
#include "rules/stats/stat_modifiers.h"

#include "platform/text/format.h"

namespace Norvane::Core {

const std::shared_ptr<StatModifier>& StatModifier::GetNullModifier() {
    static const std::shared_ptr<StatModifier> modifier = std::make_shared<NullModifier>();
    return modifier;
}

void RoundedPercentageStatModifier::ApplyTo(Stat& stat) {
    // The rounded amount is stored so that removal takes off exactly what was added. 50% of 5 is
    // 2.5 and adds 2, while 50% of 7 is 3.5 and adds 4.
    _appliedValue = std::nearbyint(Delta(stat));
    stat.AddValue(valueType, _appliedValue);
}

std::shared_ptr<StatModifier> StatModifierFactory::Parse(std::string_view v, StatType type, bool permanent, bool round,
                                                         EStatValueType valueType) {
    const bool percentage = v.starts_with('%'), multiply = v.starts_with('*');
    // Only a leading "%" or "*" is cut off, so "%10" is read as 10, while "-5" is parsed whole and
    // adds -5.
    const std::optional<float> number = TryParseFloat(v.substr(percentage || multiply ? 1 : 0), InvariantCulture());
    if (!number) return StatModifier::GetNullModifier();
    if (multiply) return CreateMultModifier(type, "", *number, permanent, valueType);
    if (!percentage) return CreateAddModifier(type, "", *number, permanent, valueType);
    if (round)
        return std::make_shared<RoundedPercentageStatModifier>(type, "", *number, permanent, EStatValueType::Modified);
    return std::make_shared<PercentageStatModifier>(type, "", *number, permanent, EStatValueType::Modified);
}

std::shared_ptr<StatModifier> StatModifierFactory::CreateAddModifier(StatType type, std::string id, float value,
                                                                     bool permanent, EStatValueType layer) {
    return std::make_shared<AddStatModifier>(type, std::move(id), value, permanent, layer);
}

std::shared_ptr<StatModifier> StatModifierFactory::CreateMultModifier(StatType type, std::string id, float value,
                                                                      bool permanent, EStatValueType layer) {
    return std::make_shared<MultiplyStatModifier>(type, std::move(id), value, permanent, layer);
}

// The result is still an AddStatModifier, so StatLockerDecorator can limit it: taking 8 from 5
// with a minimum of 0 becomes an add of -5.
std::shared_ptr<StatModifier> StatModifierFactory::CreateSubModifier(StatType type, std::string id, float value,
                                                                     bool permanent, EStatValueType layer) {
    return CreateAddModifier(type, std::move(id), -value, permanent, layer);
}

// With 80 on the layer below, a value of 0.25 takes off 20.
std::shared_ptr<StatModifier> StatModifierFactory::CreateSubMultModifier(StatType type, std::string id, float value,
                                                                         bool permanent, EStatValueType layer) {
    return CreateMultModifier(type, std::move(id), -value, permanent, layer);
}

}  // namespace Norvane::Core
