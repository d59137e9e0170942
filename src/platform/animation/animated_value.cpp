/*
 * Finds what an animation track names and wraps it in a getter and a setter that speak `Vec4`,
 * whatever the real type is. `Find` walks from the root to the object, then picks either a
 * property of the object itself or a field of one of its components. A field is reached through a
 * plain pointer where its type allows it, and otherwise through its JSON form. Each way ends in
 * `Through`, which packs and unpacks the value and records its owner.
 */
#include "platform/animation/animated_value.h"

#include <fmt/core.h>

namespace Norvane::Engine {
namespace {

// A single number fills all four components, while a shorter vector leaves the rest at 0. `Unpack`
// reads a single number back from x alone.
template <class T>
Vec4 Pack(const T& value) {
    if constexpr (std::is_arithmetic_v<T>) {
        return Vec4(static_cast<float>(value));
    } else if constexpr (std::same_as<T, Color>) {
        return {value.r, value.g, value.b, value.a};
    } else {
        Vec4 packed(0);
        for (int i = 0; i < T::length(); ++i) packed[i] = value[i];
        return packed;
    }
}

template <class T>
T Unpack(const Vec4& value) {
    if constexpr (std::same_as<T, bool>) {
        // Numbers between 0 and 1 have to fall on one side: 0.5 is already on, 0.49 is still off.
        return value.x >= 0.5f;
    } else if constexpr (std::same_as<T, int>) {
        return RoundToInt(value.x);
    } else if constexpr (std::floating_point<T>) {
        return value.x;
    } else if constexpr (std::same_as<T, Color>) {
        return {value.r, value.g, value.b, value.a};
    } else {
        return T(value);
    }
}

template <class T, class Get, class Set>
AnimatedValue Through(Component& owner, Get get, Set set) {
    return {owner, [get] { return Pack<T>(get()); }, [set](const Vec4& value) { set(Unpack<T>(value)); },
            std::same_as<T, bool> ? AnimatedValue::Kind::Switch : AnimatedValue::Kind::Numbers};
}

AnimatedValue OfObject(Transform& t, std::string_view property) {
    if (property == "position") {
        return Through<Vec3>(t, [&t] { return t.LocalPosition(); }, [&t](Vec3 to) { t.SetLocalPosition(to); });
    }
    if (property == "scale") {
        return Through<Vec3>(t, [&t] { return t.LocalScale(); }, [&t](Vec3 to) { t.SetLocalScale(to); });
    }
    if (property == "active") {
        SceneObject& object = t.GetObject();
        return Through<bool>(
            t, [&object] { return object.IsActiveSelf(); }, [&object](bool on) { object.SetActive(on); });
    }
    // Any property not matched above is taken as the rotation. The kind makes a fade go the short
    // way round: from 350 to 10 degrees it turns by 20, not back by 340.
    AnimatedValue angles = Through<Vec3>(
        t, [&t] { return ToEuler(t.LocalRotation()); }, [&t](Vec3 to) { t.SetLocalRotation(FromEuler(to)); });
    angles.kind = AnimatedValue::Kind::Angles;
    return angles;
}

// Tries the types one by one and gives nothing once the list is used up. The closures keep a raw
// pointer into the component, so they are valid only as long as `owner` is.
template <class T, class... Others>
std::optional<AnimatedValue> OfPlainField(Component& owner, const FieldList& fields, std::string_view name) {
    if (T* member = fields.Find<T>(name)) {
        return Through<T>(owner, [member] { return *member; }, [member](const T& value) { *member = value; });
    }
    if constexpr (sizeof...(Others) > 0) return OfPlainField<Others...>(owner, fields, name);
    return std::nullopt;
}

/// A field behind accessors can be reached only as JSON, whose form also tells its type.
struct JsonField {
    Json Get() const {
        const JsonDialect dialect;
        FieldWriter writer(dialect);
        return field.operations->write(field.value, writer);
    }
    void Set(const Json& json) const {
        const JsonDialect dialect;
        FieldReader reader(dialect);
        field.operations->read(field.value, json, reader);
    }
    template <class T>
    AnimatedValue As(Component& owner) const {
        // Copies the whole `JsonField`, and with it the shared list, so the accessors outlive the
        // call to `OfField`.
        const auto get = [*this] {
            T value{};
            FromJson(value, Get());
            return value;
        };
        return Through<T>(owner, get, [*this](const T& value) { Set(ToJson(value)); });
    }

    FieldList::Field field;
    /// Keeps the accessors alive.
    std::shared_ptr<FieldList> list;
};

std::optional<AnimatedValue> OfField(Component& owner, std::string_view name) {
    if (name == "enabled") {
        return Through<bool>(
            owner, [&owner] { return owner.IsEnabled(); }, [&owner](bool on) { owner.SetEnabled(on); });
    }
    const auto fields = std::make_shared<FieldList>(FieldList::Of(owner));
    // A field that cannot be written as JSON is refused here, before the plain types are tried.
    if (!fields->Find(name) || !fields->Find(name)->operations->write) return std::nullopt;
    if (auto plain = OfPlainField<float, double, int, bool, Vec2, Vec3, Vec4, Color>(owner, *fields, name))
        return plain;

    const JsonField field{*fields->Find(name), fields};
    // The value held at this moment decides the type for good. The vectors are told apart by their
    // last member, widest first: one with x, y and z has no "w" and becomes a `Vec3`, whereas
    // asking for "y" first would make every vector a `Vec2`.
    const Json now = field.Get();
    if (now.IsBool()) return field.As<bool>(owner);
    if (now.IsInteger()) return field.As<int>(owner);
    if (now.IsNumber()) return field.As<float>(owner);
    if (now.IsString() && Color::Parse(now.AsString())) return field.As<Color>(owner);
    if (now.Find("w")) return field.As<Vec4>(owner);
    if (now.Find("z")) return field.As<Vec3>(owner);
    if (now.Find("y")) return field.As<Vec2>(owner);
    return std::nullopt;
}

}  // namespace

// A trailing '?' marks the object as optional: "Door?" looks for "Door" and gives nothing if there
// is none, while "Door" throws. An empty path means the root. The mark excuses only a missing
// object; a missing component or field still throws.
std::optional<AnimatedValue> AnimatedValue::Find(Transform& root, const AnimationTrack& track) {
    std::string_view path = track.path;
    const bool optional = path.ends_with('?');
    if (optional) path.remove_suffix(1);
    Transform* transform = path.empty() ? &root : root.Find(path);
    if (!transform && optional) return std::nullopt;
    if (!transform) throw ContentError(fmt::format("there is no child \"{}\" to animate", path));
    if (track.component.empty()) return OfObject(*transform, track.property);

    for (const auto& owned : transform->GetObject().Components()) {
        Component& component = *owned;
        if (ShortTypeName(typeid(component)) != track.component) continue;
        // The first component of the named type decides: if it lacks the field, a second one of
        // that type is not asked.
        if (auto value = OfField(component, track.property)) return value;
        throw ContentError(fmt::format("{} has no field \"{}\" that can be animated", track.component, track.property));
    }
    throw ContentError(fmt::format("\"{}\" has no {} to animate", transform->ObjectName(), track.component));
}

}  // namespace Norvane::Engine
