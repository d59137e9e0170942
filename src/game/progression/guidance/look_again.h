#pragma once

// When to look at something again, on the game's clock: every so often, or once a moment after a change.

#include <optional>

namespace Norvane::Kestro {

/// A look due `seconds` after the one asked for at `now`, in seconds on the game's clock. Until one is asked for, or
/// once it is let go, a look is due; so is one where the clock has gone back since, as in another game.
class LookAgain {
public:
    /// Whether a look is due at `now`.
    bool Due(double now) const { return !_asked || now < _asked->from || now - _asked->from >= _asked->seconds; }
    /// Whether a look is asked for that is not yet due at `now`, or is due at last: one asked for and not let go.
    bool IsAsked() const { return _asked.has_value(); }
    /// The next look is due `seconds` after `now`, and none before.
    void After(double now, double seconds) { _asked = Asked{now, seconds}; }
    /// Lets go of the look asked for: the next is due at once.
    void Forget() { _asked.reset(); }

private:
    struct Asked {
        double from = 0, seconds = 0;
    };
    std::optional<Asked> _asked;
};

}  // namespace Norvane::Kestro
