#pragma once

#include "framework/core/price_areas/price_areas.h"
#include "platform/engine.h"

namespace Norvane::Drive {

/// Reads the running game, and never changes it. Take a new one after any frame: a restart replaces the game.
class GameView {
public:
    /// Nothing unless the game's scene is loaded and its systems are initialised.
    static std::optional<GameView> Current();

    template <class T>
    T& Get() const {
        return _container->Resolve<T>();
    }
    template <class T>
    T* TryGet() const {
        return _container->TryResolve<T>();
    }

    bool IsPlaying() const;
    /// -1 while no city is loaded.
    int City() const;
    /// As the header shows it.
    int Level() const;
    double Currency(std::string_view id) const;
    std::optional<Vec3> PlayerPosition() const;
    OrderedMap<std::string, int> Carried() const;
    int CarryCapacity() const;
    /// The top is last.
    std::vector<std::string> Menus() const;
    Zandor::PriceAreaList PriceAreas() const;

private:
    explicit GameView(Container& container) : _container(&container) {}

    Container* _container;
};

/// The reply to "state".
Json DescribeState();
/// Each cost sign whose pad is shown: its area, where its tip is drawn and would stand unmoved, and whether it shows
/// whole on screen.
Json DescribeSigns();
/// What shows the way to the next goal, and where it is drawn; null when nothing does.
Json DescribePointer();
/// The id of the pad whose sensor holds the player; null while none does.
Json DescribeStandingOn();
/// The arrow at the player's feet while it shows: what it leads to, and the way it points on the ground, in degrees
/// from +X toward +Z; null while it does not show.
Json DescribeFootArrow();

}  // namespace Norvane::Drive
