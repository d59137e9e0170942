#pragma once

#include "platform/engine.h"

namespace Norvane::Core {

class CoreServerSettings;
class IAnalyticsProvider;

/// The geolocation service's answer; "ND" stands for unknown.
struct GeoIpResult {
    void Fields(FieldList& field);

    std::string geoplugin_request;
    std::string geoplugin_status;
    std::string geoplugin_credit;
    std::string geoplugin_city;
    std::string geoplugin_region;
    std::string geoplugin_areaCode;
    std::string geoplugin_dmaCode;
    std::string geoplugin_countryCode = "ND";
    std::string geoplugin_countryName = "No disp";
    std::string geoplugin_continentCode = "ND";
    std::string geoplugin_latitude;
    std::string geoplugin_longitude;
    std::string geoplugin_regionCode;
    std::string geoplugin_regionName;
    std::string geoplugin_currencyCode;
    std::string geoplugin_currencySymbol;
    std::string geoplugin_currencySymbol_UTF8;
    std::string geoplugin_currencyConverter;
};

class ICallGeoIp {
public:
    using OnLocalized = std::function<void(const GeoIpResult&)>;

    virtual ~ICallGeoIp() = default;
    /// The result of the last `Localize`, at its defaults when that failed.
    virtual const GeoIpResult& GeoData() const = 0;
    /// Runs exactly one of the callbacks, which may be empty: at once when an earlier start left an answer, which is
    /// then refreshed for the next start.
    virtual void Localize(OnLocalized onOk, Action onFail) = 0;
};

class CallGeoIp : public Component, public ICallGeoIp {
public:
    void InjectDependencies(Injector& inject) override;

    const GeoIpResult& GeoData() const override { return _geoData; }
    void SetGeoData(GeoIpResult geoData) { _geoData = std::move(geoData); }
    void Localize(OnLocalized onOk, Action onFail) override;

private:
    Routine LookUp(OnLocalized onOk, Action onFail);

    GeoIpResult _geoData;
    IAnalyticsProvider* _analyticsProvider{};
    CoreServerSettings* _serverSettings{};
};

}  // namespace Norvane::Core
