#pragma once

#include "drive/player.h"

namespace Norvane::Drive {

/// Carries out the commands of a script; README.md lists them. A script's pixels count from the top left, as those of a
/// screenshot do.
class Script {
public:
    /// `screenshot` is empty when nothing is rendered.
    Script(Player& player, std::function<void(const std::string& file)> screenshot)
        : _player(player), _screenshot(std::move(screenshot)) {}

    /// The reply, with "ok" and, for a failure, "error"; null for a blank line or a comment.
    Json Run(std::string_view line);
    bool HasQuit() const { return _quit; }

private:
    class Arguments;
    void Dispatch(std::string_view command, Arguments& arguments, Json& reply);
    void Walk(const std::string& objectName);
    void Autoplay(Arguments& arguments, Json& reply);

    Player& _player;
    std::function<void(const std::string&)> _screenshot;
    bool _quit = false;
};

}  // namespace Norvane::Drive
