/*
 * Links each sale to its store pack and turns the user's funnel number into a configured name.
 */
#include "legacy/sales/sales.h"

#include "server_client/model/game_static_model.h"
#include "server_client/model/user_model.h"

namespace Norvane::Core {

void SalesWarehouse::InjectDependencies(Injector& inject) {
    inject(_staticModel);
}

bool SalesWarehouse::ResolveReferences(const std::shared_ptr<ISale>& model) {
    ISale& sale = Require(model);
    // A sale that names no pack has nothing to wait for, so it counts as resolved.
    if (sale.InAppId().empty()) return true;
    sale.SetInApp(_staticModel->GetInApp(sale.InAppId()));
    return sale.InApp() != nullptr;
}

void FunnelSystem::InjectDependencies(Injector& inject) {
    inject(_settings, _user);
}

bool FunnelSystem::HasFunnel() const {
    // The signed size keeps a negative funnel number from being converted to a huge unsigned one.
    return _user->funnel >= 0 && _user->funnel < std::ssize(_settings->funnelNames);
}

std::string FunnelSystem::FunnelId() const {
    return HasFunnel() ? _settings->funnelNames[_user->funnel] : "";
}

void FunnelSystemInstaller::InstallBindings(Container& container) {
    container.Instance<FunnelSettings>(_settings);
    container.Single<FunnelSystem, IFunnelSystem>();
}

}  // namespace Norvane::Core
