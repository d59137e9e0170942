/*
 * Settles the questions of consent and ad tracking that startup has to get past. The consent task
 * has the service update its information and then show a form if one is required, and it completes
 * on either path. For the desktop service, the region lookup supplies a function that turns a
 * geo-IP result into yes, no or unknown. The tracking part joins a server call, a panel and a
 * system that lets its caller carry on at once.
 */
#include "app/analytics/consent.h"

#include "platform/canvas/controls.h"
#include "platform/sdk/consent.h"
#include "server_client/login/geo_ip.h"

namespace Norvane::Core {
namespace {

constexpr std::string_view kCountryCodesWithRequiredConsent[] = {"AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI",
                                                                 "FR", "DE", "GR", "HU", "IE", "IT", "LV", "LT", "LU",
                                                                 "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE"};

}  // namespace

bool AnalyticsConsentRegionCheck::CountryRequireConsent(std::string_view countryCode, std::string_view continentCode) {
    // Both codes have to fit: "FR" with "EU" gives true, "CH" with "EU" gives false because the
    // list lacks it, and "fr" gives false because case counts.
    return continentCode == "EU" && std::ranges::count(kCountryCodesWithRequiredConsent, countryCode) > 0;
}

void TaskConsentForm::DoStart() {
    const auto updated = [this](bool succeeded) {
        // A failed update ends the task without a form, so startup is not held up by it.
        if (!succeeded) return Complete();
        GetConsent().ShowFormIfRequired(Guarded(this, [this] { Complete(); }));
    };
    GetConsent().UpdateInformation(false, Guarded(this, updated));
}

void ConsentRegionLookup::InjectDependencies(Injector& inject) {
    inject(_geoIp);
}

void ConsentRegionLookup::WhenInjected() {
    // The function keeps its own copy of _geoIp and does not use this. An empty answer means
    // unknown, either without a geo-IP service or after a failed lookup, and must not be read as
    // false.
    GetModule<DesktopConsent>().regionLookup = [geoIp = _geoIp](std::function<void(std::optional<bool>)> answer) {
        if (!geoIp) return answer(std::nullopt);
        geoIp->Localize(
            [answer](const GeoIpResult& place) {
                answer(AnalyticsConsentRegionCheck::CountryRequireConsent(place.geoplugin_countryCode,
                                                                          place.geoplugin_continentCode));
            },
            [answer] { answer(std::nullopt); });
    };
}

void CallAdvertisingTrackingRequest::Fields(FieldList& field) {
    CallBase::Fields(field);
    field("showPrevious", showPrevious);
    field("isEnabled", isEnabled);
}

void IdfaConfirmationMenu::Fields(FieldList& field) {
    field("_button", _button);
    field("_text", _text);
    field("_background", _background);
    field("_content", _content);
}

void IdfaConfirmationMenu::WhenCreated() {
    GetScenes().KeepAcrossLoads(GetObject());
    Hide();
}

void IdfaConfirmationMenu::Show() {
    _button->onClick.Add({this, &IdfaConfirmationMenu::OnButtonClicked});
    _background->SetActive(true);
    _content->SetActive(true);
}

void IdfaConfirmationMenu::Hide() {
    // Removes the handler that Show adds, so that showing the panel again starts from an empty
    // list.
    _button->onClick.Clear();
    _background->SetActive(false);
    _content->SetActive(false);
}

void IdfaConfirmationMenu::SetText(std::string text) {
    _text->SetText(std::move(text));
}

void IdfaConfirmationMenu::OnButtonClicked() {
    // The local copy keeps the function alive if it replaces _callback through SetCallback while
    // it runs.
    if (const Action callback = _callback) callback();
}

void IdfaSystem::ShowMenu(bool showPrevious, Action callback) {
    // Kept for OnMenuOk; the caller's callback itself runs before this method returns, and no
    // panel is opened.
    _callback = callback;
    if (callback) callback();
}

void IdfaSystem::OnMenuOk() {
    if (IdfaConfirmationMenu* menu = IdfaConfirmationMenu::Instance()) menu->Hide();
    if (const Action callback = _callback) callback();
}

void TaskIDFATracking::InjectDependencies(Injector& inject) {
    Task::InjectDependencies(inject);
    inject(_idfaSystem);
}

void TaskIDFATracking::OnTrackingReply(const CallAdvertisingTrackingRequest& reply) {
    if (!reply.isEnabled) return Complete();
    _idfaSystem->ShowMenu(reply.showPrevious, Guarded(this, [this] { Complete(); }));
}

void IdfaInstaller::InstallBindings(Container& container) {
    BindCallFactories<CallAdvertisingTrackingRequest>(container);
    container.Single<IdfaSystem>();
}

}  // namespace Norvane::Core
