/*
 * Keeps the copied text and turns each request into a signal for whoever carries it out.
 */
#include "platform/render/desktop.h"

#include "platform/scene/runtime.h"

namespace Norvane::Engine {

void Desktop::SetClipboard(std::string text) {
    _clipboard = std::move(text);
    // Sent after the store, so a listener that asks `Clipboard()` gets the new text.
    copied(_clipboard);
}

void Desktop::OpenUrl(const std::string& url) {
    if (url.starts_with("https://") || url.starts_with("http://") || url.starts_with("mailto:")) return urlOpened(url);
    Log::Warning("Not opening \"{}\": it is no web or mail address", url);
}

void Desktop::ShowAlert(const std::string& title, const std::string& message, const std::string& button,
                        Action closed) {
    alertShown(title, message, button);
    // Posted whether or not anything listens to the signal.
    if (closed) Runtime::Current().Post(std::move(closed));
}

}  // namespace Norvane::Engine
