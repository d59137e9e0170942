#pragma once

#include <string>
#include <typeinfo>

namespace Norvane::Engine {

/// The programs are linked statically, so a type's descriptor has one address.
using TypeId = const std::type_info*;

template <class T>
TypeId TypeOf() {
    return &typeid(T);
}

/// "Norvane::Core::Task"
std::string FullTypeName(const std::type_info& type);
/// "Task"
std::string ShortTypeName(const std::type_info& type);

}  // namespace Norvane::Engine
