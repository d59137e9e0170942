// Turns scene and template files into plain trees of objects: parameters filled in, templates merged.
#pragma once

#include "platform/scene/content.h"

namespace Norvane::Engine {

/// The member of an expanded object that names the template file it came from.
inline constexpr std::string_view kSourceFileKey = "$file";

std::string TemplateFile(std::string_view name);

/// The scene file, with its "objects" expanded. Both throw `ContentError`.
Json ExpandScene(Content& content, const std::string& file);
Json ExpandTemplate(Content& content, std::string_view name, const Json& parameters);

}  // namespace Norvane::Engine
