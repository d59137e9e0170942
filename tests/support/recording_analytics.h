/*
 * Takes the place of the analytics provider and the attribution info in a container: both send
 * methods go through `Keep`, which copies the event by its exact type into the list of its
 * channel. `Sent` and `Names` read the first list back by type, while the attribution list is read
 * directly. The setters keep just the latest value given.
 */
#pragma once

#include "kernel/analytics/analytics.h"

namespace Norvane::Testing {

/// Keeps a copy of everything that is reported to it.
class RecordingAnalytics : public Core::IAnalyticsProvider, public Core::IAnalyticsAttributionInfo {
public:
    using Events = std::vector<std::shared_ptr<Core::IEvent>>;

    /// Binds a new one under both of its interfaces.
    static RecordingAnalytics& Install(Container& container) {
        const auto analytics = std::make_shared<RecordingAnalytics>();
        container.Instance<RecordingAnalytics, Core::IAnalyticsProvider, Core::IAnalyticsAttributionInfo>(analytics);
        // The local pointer ends here, so the reference lasts only while another owner shares the
        // object.
        return *analytics;
    }

    void Initialize(const std::string& newCountry, const std::string& newContinent) override {
        country = newCountry;
        continent = newContinent;
    }
    void SetUserId(const std::string& id) override { userId = id; }
    void SetCurrencyCode(const std::string& code) override { currencyCode = code; }
    void Resume() override { ++resumes; }
    bool SendEvent(const Core::IEvent& event) override { return Keep(event, events); }
    bool SendEventToAttribution(const Core::IEvent& event) override { return Keep(event, attributionEvents); }
    std::string GetAttributionId() override { return attributionId; }

    /// The events of one type given to `SendEvent`, in order.
    template <class T>
    std::vector<T> Sent() const {
        std::vector<T> sent;
        for (const auto& event : events) {
            // The cast also accepts types derived from `T`; of those, the copy holds just the `T`
            // part.
            if (const T* typed = dynamic_cast<const T*>(event.get())) sent.push_back(*typed);
        }
        return sent;
    }
    template <class T = Core::DesignEvent>
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const T& event : Sent<T>()) names.push_back(event.Name);
        return names;
    }

    Events events, attributionEvents;
    std::string country, continent, userId, currencyCode, attributionId = "attribution-id";
    int resumes = 0;

private:
    template <class... Types>
    static bool KeepAs(const Core::IEvent& event, Events& kept) {
        // Stops at the first type that matches: for an `ErrorEvent` the first comparison fails,
        // the second stores a copy and gives true, and the rest are skipped. Comparing exact
        // types, not bases, keeps the copy whole.
        return ((typeid(event) == typeid(Types) &&
                 kept.emplace_back(std::make_shared<Types>(static_cast<const Types&>(event)))) ||
                ...);
    }
    static bool Keep(const Core::IEvent& event, Events& kept) {
        using namespace Core;
        // An event type that is not listed here is not stored, and the send method returns false
        // for it.
        return KeepAs<DesignEvent, ErrorEvent, ResourceEvent, BusinessEvent, VideoAdEvent, TutorialCompletionEvent,
                      CheckoutInitiatedEvent, CompleteRegistrationEvent, LoginEvent, OpenedFromPushNotificationEvent,
                      LevelAchievedEvent, RateEvent, AchievementUnlockedEvent, SocialShareEvent, SocialInviteEvent,
                      AdWatchEvent, ImpressionDataAdEvent, AdImpressionEvent>(event, kept);
    }
};

}  // namespace Norvane::Testing
