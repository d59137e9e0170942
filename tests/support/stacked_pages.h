// What shows over a market game from the top, and what one press of the back key leaves of it.
#pragma once

#include "support/market_test.h"

namespace Norvane::Testing {

/// A page that a phone's service draws over the game, known by a button that only that page shows.
struct ServicePage {
    const char* name;
    const char* button;
};

class StackedPagesTest : public MarketTest {
protected:
    /// The pages to look for, in the order in which they cover each other, the top first.
    explicit StackedPagesTest(std::vector<ServicePage> pages) : _pages(std::move(pages)) {}

    /// The pages that show, then the game's menus from the top.
    Ids Open() const {
        Ids open;
        for (const ServicePage& page : _pages) {
            if (FindVisibleObject(page.button)) open.emplace_back(page.name);
        }
        for (const Kestro::IKestroMenuController* menu : Ui().MenusInStack()) open.push_back(menu->Id());
        return open;
    }
    /// What shows once the back key has been pressed once.
    Ids Back() {
        PressKey(Key::Escape);
        Run(1);
        return Open();
    }

private:
    std::vector<ServicePage> _pages;
};

}  // namespace Norvane::Testing
