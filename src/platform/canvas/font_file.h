#pragma once

#include <string>
#include <string_view>

namespace Norvane::Engine {

inline constexpr std::string_view kDefaultFont = "Quicksand-Bold";

/// The bytes of a typeface, from the content's fonts/ or else from the system. Throws `ContentError`.
std::string ReadFont(std::string_view name);

}  // namespace Norvane::Engine
