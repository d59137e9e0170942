#include "platform/sdk/support.h"

#include "platform/canvas/controls.h"
#include "platform/canvas/layout.h"
#include "platform/scene/runtime.h"
#include "platform/sdk/stand_in.h"
#include "platform/text/localization.h"
#include "platform/text/strings.h"

namespace Norvane::Engine {
namespace {

constexpr std::size_t kMessagesKept = 50;

}  // namespace

void DesktopSupport::Message::Fields(FieldList& field) {
    field("fromPlayer", fromPlayer);
    field("text", text);
}

DesktopSupport::DesktopSupport() {
    LoadStandInState("support", _conversations);
}

void DesktopSupport::Install(const SupportAccount& account, const Json& configuration, Ref<ISupportListener> listener) {
    // Throwing first leaves the listener of an earlier installation in place.
    if (unavailable) throw std::runtime_error("The support service is unavailable");
    _listener = listener;
}

void DesktopSupport::ShowFaqSection(const std::string& section, const Json& configuration) {
    Json questions = Json::Array();
    for (const auto& [name, keys] : GetContent().ReadJson("sdk/faq.jsonc").Members()) {
        // An empty section lets every section's questions through, which is how ShowFaqs gets them
        // all.
        if (!section.empty() && name != section) continue;
        for (const Json& key : keys.Items()) questions.Append(key);
    }
    const bool offersContact = configuration["enableContactUs"] != Json("never");
    StandInScreen& screen =
        Open("faq", Json::Object{{"questions", questions}, {"contact", offersContact}}, [this] { Close(); });
    // Must follow Open, which clears `_faq`.
    _faq = FaqPage{section, configuration};
    if (offersContact) screen.OnTap("SupportContact", [this, configuration] { ShowConversation(configuration); });
}

// Opened from the help pages, it goes back to them.
void DesktopSupport::ShowConversation(const Json& configuration) {
    Action back = [this] { Close(); };
    if (_screen && _faq) {
        // Copies the page, because Open clears `_faq` before the button can be tapped.
        back = [this, from = *_faq] { ShowFaqSection(from.section, from.configuration); };
    }
    Open("conversation", {}, std::move(back)).OnTap("SupportSend", [this] { Send(); });
    // Set only after Open, since leaving the previous page clears it. From here on Add also draws
    // each message.
    _inConversation = true;
    _unread = 0;
    for (const Message& message : Conversation()) ShowMessage(message);
    Tell([active = !Conversation().empty()](ISupportListener& to) { to.OnConversationActive(active); });
}

void DesktopSupport::HandlePush(const PushData& data) {
    if (const std::string* text = data.Find("alert")) Add({false, *text});
    // The count is raised now and travels in the notice, so two pushes in a row report 1 and 2
    // whenever the notices run.
    if (!_inConversation) Tell([count = ++_unread](ISupportListener& to) { to.OnUnreadCount(count); });
}

StandInScreen& DesktopSupport::Open(std::string_view name, const Json& parameters, Action back) {
    if (_screen) {
        LeavePage();
    } else {
        Tell([](ISupportListener& to) { to.OnSessionBegan(); });
    }
    _faq.reset();
    _screen = StandInScreen::Open(name, parameters);
    _screen->OnTap("SupportClose", std::move(back));
    return *_screen;
}

void DesktopSupport::LeavePage() {
    std::exchange(_screen, nullptr)->Close();
    if (std::exchange(_inConversation, false)) Tell([](ISupportListener& to) { to.OnConversationEnded(); });
}

void DesktopSupport::Close() {
    LeavePage();
    _faq.reset();
    Tell([](ISupportListener& to) { to.OnSessionEnded(); });
}

void DesktopSupport::Send() {
    auto& field = _screen->Piece("SupportMessage").RequireComponent<InputField>();
    const std::string text(Trim(field.Text()));
    // Blank text sends nothing and leaves the field as it was.
    if (text.empty()) return;
    field.SetText("");
    Add({true, text});
    Add({false, Localize("SUPPORT_REPLY", StandInScreen::kTextSheet)});
}

void DesktopSupport::Add(Message message) {
    std::vector<Message>& messages = _conversations[_userId];
    messages.push_back(message);
    // The 51st message pushes out the oldest.
    if (messages.size() > kMessagesKept) messages.erase(messages.begin());
    WriteStandInState("support", ToJson(_conversations));
    if (_inConversation) ShowMessage(message);
}

void DesktopSupport::ShowMessage(const Message& message) {
    auto& list = _screen->Piece("Messages").RequireComponent<ScrollView>();
    const SceneObject* bubble = GetContent().FindTemplate("sdk/bubble", Json::Object{{"mine", message.fromPlayer}});
    Instantiate(Require(bubble), list.GetContent()).GetComponentInChildren<Label>()->SetText(message.text);
    RebuildLayout(*list.GetContent());
    list.SetVerticalNormalizedPosition(0);
}

void DesktopSupport::Tell(std::function<void(ISupportListener&)> notice) {
    // The posted call holds its own listener and notice, so a later Install does not redirect it.
    Runtime::Current().Post([listener = _listener, notice] {
        if (listener) notice(*listener);
    });
}

ISupport& GetSupport() {
    return GetModule<DesktopSupport>();
}

}  // namespace Norvane::Engine
