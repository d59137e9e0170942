// The look-ups are in unicode.cpp.
#include "platform/text/culture.h"

#include "platform/scene/runtime.h"

namespace Norvane::Engine {

const Culture& InvariantCulture() {
    static const Culture invariant;
    return invariant;
}

// A language that FindCulture does not know leaves both at the invariant culture.
Cultures::Cultures(Runtime& runtime)
    : device(FindCulture(runtime.Options().language).value_or(InvariantCulture())), current(device) {}

const Culture& CurrentCulture() {
    // Refers to the module's own culture, so a kept reference changes with SetCurrentCulture; copy
    // it to keep the old one.
    return Runtime::TryCurrent() ? GetModule<Cultures>().current : InvariantCulture();
}

const Culture& DeviceLanguageCulture() {
    return Runtime::TryCurrent() ? GetModule<Cultures>().device : InvariantCulture();
}

void SetCurrentCulture(Culture culture) {
    GetModule<Cultures>().current = std::move(culture);
}

}  // namespace Norvane::Engine
