#pragma once

#include "platform/scene/scene_object.h"

namespace Norvane::Engine {

/// An event that content can wire to operations by name, besides the handlers that code adds:
/// `"onClick": [{"target": "Menu", "call": "Close"}, {"target": "Sign", "call": "SetActive", "with": true}]`.
/// `Clear` removes only the handlers added by code.
class AuthoredEvent : public Signal<> {
public:
    struct Call {
        void Fields(FieldList& field);

        Ref<SceneObject> target;
        std::string call;
        Json with;
    };

    /// The authored calls first.
    void operator()() const;

    std::vector<Call> calls;
};

template <>
struct Codec<AuthoredEvent> {
    static void Read(AuthoredEvent& event, const Json& json, FieldReader& reader);
    static Json Write(AuthoredEvent&, FieldWriter&) { return {}; }
    static void Copy(AuthoredEvent& to, AuthoredEvent& from, FieldCopier& copier) { copier.Copy(to.calls, from.calls); }
};

}  // namespace Norvane::Engine
