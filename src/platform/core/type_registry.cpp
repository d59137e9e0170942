/*
 * Finds creatable types by name or by descriptor; the index by descriptor points into the entries
 * kept by name, so those must stay at their addresses.
 */
#include "platform/core/type_registry.h"

#include <fmt/core.h>

namespace Norvane::Engine {

const TypeRegistry::Entry* TypeRegistry::Find(std::string_view name) const {
    return _byName.Find(name);
}

const TypeRegistry::Entry* TypeRegistry::Find(const std::type_info& type) const {
    const auto found = _byType.find(&type);
    return found == _byType.end() ? nullptr : found->second;
}

void TypeRegistry::Insert(Entry entry) {
    if (Entry* existing = _byName.Find(entry.name)) {
        if (existing->type != entry.type) {
            throw std::logic_error(fmt::format("{} and {} are both registered as \"{}\"", FullTypeName(*existing->type),
                                               FullTypeName(*entry.type), entry.name));
        }
        existing->isTag |= entry.isTag;
        return;
    }
    const Entry& added = _byName.Add(entry.name, entry);
    // A type's first name answers lookups by type until a tagged one takes over: after TabButton,
    // an untagged Core.TabButton changes nothing here.
    if (added.isTag || !_byType.contains(added.type)) _byType[added.type] = &added;
}

}  // namespace Norvane::Engine
