/*
 * Lets code read and set a model's text id without knowing its concrete type.
 */
#pragma once

#include "platform/engine.h"

namespace Norvane::Core {

class IModel {
public:
    virtual ~IModel() = default;
    virtual std::string Id() const = 0;
    virtual void SetId(std::string id) = 0;
};

}  // namespace Norvane::Core
