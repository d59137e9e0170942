#pragma once

#include "platform/canvas/sprite.h"
#include "platform/engine.h"

namespace Norvane::Core {

namespace GameVariableType {
inline constexpr std::string_view TYPE_LONG = "long";
inline constexpr std::string_view TYPE_STRING = "string";
inline constexpr std::string_view TYPE_DATETIME = "datetime";
inline constexpr std::string_view TYPE_FLOAT = "float";
inline constexpr std::string_view TYPE_IMAGE = "image";
}  // namespace GameVariableType

/// A value that the server sends to tune the game. A read of the wrong type, or of unreadable text, logs an error and
/// gives the default.
class GameVariableModel {
public:
    void Fields(FieldList& field);

    std::int64_t GetAsLong(std::int64_t defaultValue) const;
    std::string GetAsString(std::string defaultValue) const;
    /// "2024-03-01 09:30" on a 12-hour clock without a mark: hour 12 is midnight, and later hours are unreadable.
    DateTime GetAsDateTime(DateTime defaultValue) const;
    double GetAsDouble(double defaultValue) const;
    std::shared_ptr<Sprite> GetAsSprite(std::shared_ptr<Sprite> defaultValue) const;
    void SetFinalImage(std::shared_ptr<Sprite> imageSprite) { _finalImage = std::move(imageSprite); }

    std::string Name;
    std::string Type;
    /// For an image, its path in the storage bucket.
    std::string Value;

private:
    bool HasType(std::string_view type, std::string_view readAs) const;
    template <class T>
    T ParsedOr(std::optional<T> parsed, T defaultValue) const;

    std::shared_ptr<Sprite> _finalImage;
};

}  // namespace Norvane::Core
