#pragma once

#include <string>

#include "platform/core/signal.h"

namespace Norvane::Engine {

/// What the game asks of the desktop around it: `GetModule<Desktop>()`. A visible window carries the requests out;
/// without one they go no further than the signals.
class Desktop {
public:
    /// The text that was last copied.
    const std::string& Clipboard() const { return _clipboard; }
    void SetClipboard(std::string text);
    /// Only web and mail addresses are opened; anything else is refused with a warning.
    void OpenUrl(const std::string& url);
    /// A native message box with one button. `closed` runs in a later frame, also when there is no window.
    void ShowAlert(const std::string& title, const std::string& message, const std::string& button = "OK",
                   Action closed = nullptr);

    Signal<const std::string&> copied;
    Signal<const std::string&> urlOpened;
    /// Title, message and button.
    Signal<const std::string&, const std::string&, const std::string&> alertShown;

private:
    std::string _clipboard;
};

}  // namespace Norvane::Engine
