/*
 * Runs the header and the first menu, and relays currency changes. ShowHeader gives the header its
 * model and refreshes it before activating it, so it appears already filled. A currency event goes
 * to the listening menus first and then refreshes that currency in the header.
 */
#include "game/ui/genre/ui_system.h"

namespace Norvane::Zandor {

void ZandorUISystem::Fields(FieldList& field) {
    ZandorBaseUISystem::Fields(field);
    field("_headerWidget", _headerWidget);
}

void ZandorUISystem::InjectDependencies(Injector& inject) {
    ZandorBaseUISystem::InjectDependencies(inject);
    inject(_headerService);
}

void ZandorUISystem::ShowHeader() {
    _headerWidget->SetData(_headerService->CreateHeaderModel(*_headerWidget));
    _headerWidget->Refresh();
    _headerWidget->GetObject().SetActive(true);
}

void ZandorUISystem::InitializeInternal() {
    // The header is initialised before the first menu opens.
    _headerWidget->Initialize();
    ZandorBaseUISystem::ShowMenu(ZandorMenus::MAIN_MENU);
}

void ZandorUIEventListener::CurrencySpent(std::string_view currencyType, double amount) {
    Propagate(&ICurrencyListener::CurrencySpent, currencyType, amount);
    _uiSystem->GetHeaderWidget().RefreshCurrency(currencyType);
}

void ZandorUIEventListener::CurrencyAdded(std::string_view currencyType, double amount) {
    Propagate(&ICurrencyListener::CurrencyAdded, currencyType, amount);
    _uiSystem->GetHeaderWidget().RefreshCurrency(currencyType);
}

}  // namespace Norvane::Zandor
