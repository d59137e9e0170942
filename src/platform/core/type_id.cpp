/*
 * Turns type descriptors into readable names, the short one cut from the full one, and throws the
 * errors that quote a type or a key.
 */
#include "platform/core/type_id.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/core/ordered_map.h"
#include "platform/core/ref.h"

namespace Norvane::Engine {

std::string FullTypeName(const std::type_info& type) {
    // The demangler allocates with malloc, hence the free. It returns null when it fails, and the
    // raw name then serves instead.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           &std::free);
    return name ? name.get() : type.name();
}

std::string ShortTypeName(const std::type_info& type) {
    const std::string name = FullTypeName(type);
    // The search starts at the template arguments and goes backwards, so A::Box<B::C> gives
    // Box<B::C> and not C>. Without arguments it covers the whole name.
    const std::size_t scope = name.rfind("::", name.find('<'));
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

void ThrowNullReference(const std::type_info& type) {
    std::string name = ShortTypeName(type);
    if (name.ends_with('*')) name.pop_back();
    throw NullReferenceError("Followed an empty or dead reference to " + name);
}

void ThrowMissingKey(std::string_view key) {
    throw std::out_of_range("The key '" + std::string(key) + "' is not present");
}

void ThrowDuplicateKey(std::string_view key) {
    throw std::invalid_argument("The key '" + std::string(key) + "' is present already");
}

}  // namespace Norvane::Engine
