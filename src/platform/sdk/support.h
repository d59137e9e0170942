#pragma once

#include "platform/core/fields.h"
#include "platform/scene/scene_object.h"

namespace Norvane::Engine {

class StandInScreen;

struct SupportAccount {
    std::string apiKey, domain, appId;
};

class ISupportListener {
public:
    virtual ~ISupportListener() = default;
    virtual void OnSessionBegan() = 0;
    virtual void OnSessionEnded() = 0;
    virtual void OnConversationEnded() = 0;
    virtual void OnUnreadCount(int count) = 0;
    virtual void OnConversationActive(bool active) = 0;
};

/// The customer-support service. Installing and logging in may be repeated.
class ISupport {
public:
    using PushData = OrderedMap<std::string, std::string>;
    /// The "origin" of the service's own push messages.
    static constexpr std::string_view kOrigin = "support";

    virtual ~ISupport() = default;
    virtual void Install(const SupportAccount& account, const Json& configuration, Ref<ISupportListener> listener) = 0;
    virtual void Login(const std::string& identifier, const std::string& name) = 0;
    virtual void RegisterDeviceToken(const std::string& token) = 0;
    virtual void ShowFaqs(const Json& configuration) = 0;
    virtual void ShowFaqSection(const std::string& section, const Json& configuration) = 0;
    virtual void ShowConversation(const Json& configuration) = 0;
    virtual void HandlePush(const PushData& data) = 0;
};

/// The desktop's stand-in, an engine module: the questions of content/sdk/faq.jsonc, and a conversation that stays in
/// the data folder. The "alert" of a push message joins the conversation.
class DesktopSupport : public ISupport, public Tracked {
public:
    struct Message {
        void Fields(FieldList& field);

        bool fromPlayer = false;
        std::string text;
    };

    DesktopSupport();

    void Install(const SupportAccount& account, const Json& configuration, Ref<ISupportListener> listener) override;
    void Login(const std::string& identifier, const std::string& name) override { _userId = identifier; }
    void RegisterDeviceToken(const std::string& token) override { _deviceToken = token; }
    void ShowFaqs(const Json& configuration) override { ShowFaqSection("", configuration); }
    void ShowFaqSection(const std::string& section, const Json& configuration) override;
    void ShowConversation(const Json& configuration) override;
    void HandlePush(const PushData& data) override;

    const std::string& UserId() const { return _userId; }
    const std::string& DeviceToken() const { return _deviceToken; }
    /// The logged-in player's.
    std::vector<Message> Conversation() const { return _conversations.Get(_userId); }

    /// Installing then throws.
    bool unavailable = false;

private:
    /// What the help pages showed, for the conversation to go back to.
    struct FaqPage {
        std::string section;
        Json configuration;
    };

    /// `back` is what the page's close button and the back key do.
    StandInScreen& Open(std::string_view name, const Json& parameters, Action back);
    void LeavePage();
    /// Ends the session.
    void Close();
    void Send();
    void Add(Message message);
    void ShowMessage(const Message& message);
    void Tell(std::function<void(ISupportListener&)> notice);

    Ref<ISupportListener> _listener;
    std::string _userId, _deviceToken;
    OrderedMap<std::string, std::vector<Message>> _conversations;
    int _unread = 0;
    bool _inConversation = false;
    Ref<StandInScreen> _screen;
    /// While the help pages or a conversation opened from them show.
    std::optional<FaqPage> _faq;
};

/// The current runtime's support service.
ISupport& GetSupport();

}  // namespace Norvane::Engine
