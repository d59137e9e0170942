#pragma once

#include "platform/engine.h"

namespace Norvane::Zandor {

/// How gameplay reaches the menus. The UI layer binds it.
class IZandorUIEventListener {
public:
    virtual ~IZandorUIEventListener() = default;
    virtual void CurrencySpent(std::string_view currencyType, double amount) = 0;
    virtual void CurrencyAdded(std::string_view currencyType, double amount) = 0;
    virtual void VipActivated(std::string_view vipId) = 0;
    virtual void VipDismissed(std::string_view vipId) = 0;
    virtual void VipTimedOut(std::string_view vipId) = 0;
};

}  // namespace Norvane::Zandor
