#pragma once

#include <string>

namespace Norvane::Engine {

/// The calls that led here, innermost first, one a line: the function where the program exports its name, else the
/// file and the offset in it.
std::string StackTraceText();

}  // namespace Norvane::Engine
