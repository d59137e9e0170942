/*
 * Replaces a variable of the whole process for one scope, then restores its earlier value, or
 * unsets it if there was none.
 */
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace Norvane::Testing {

/// Sets an environment variable while it lives.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : _name(name) {
        if (const char* before = std::getenv(name)) _before = before;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() { _before ? setenv(_name, _before->c_str(), 1) : unsetenv(_name); }

private:
    // Not a copy: the name must outlive this object, whose destructor reads it.
    const char* _name;
    std::optional<std::string> _before;
};

}  // namespace Norvane::Testing
