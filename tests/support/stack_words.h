// The words over the player's stack, "MAX" and "+N", as the tests of where they stand see them.
#pragma once

#include "game/contracts/screen_space.h"
#include "game/shell/production/deposits.h"
#include "platform/camera/camera.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "support/guided_city_test.h"

namespace Norvane::Testing {

/// The guided city, played, with the player's stack and the words over it at hand.
class StackWordsFixture : public GuidedCityTest {
protected:
    void SetUp() override { Play(); }

    static Kestro::IKestroDepositController& Stack() {
        return Require(
            Kestro::FindKestroDeposit(Resolve<Zandor::IDepositsSystem>(), "character_deposit_MAIN_CHARACTER"));
    }
    /// Fills the stack with planks, one at a time, as far as it takes them.
    static void FillStack() {
        Kestro::IKestroDepositController& stack = Stack();
        for (int left = 200; left > 0 && !stack.IsFull(); --left) stack.AddAmount("PLANK", 1);
    }
    static const Label& Word(std::string_view path) {
        const Transform& player = Require(GetScenes().FindObjectWithTag("Player")).GetTransform();
        const Transform& word = Require(player.Find(fmt::format("Look/Figure/Back/Stack/{}/Text/Label", path)));
        return word.GetObject().RequireComponent<Label>();
    }
    /// Where the words of the label are drawn now.
    static Rect WordsNow(const Label& label) {
        return Kestro::WordsArea(label, dynamic_cast<const RectTransform&>(label.GetTransform()),
                                 Require(Camera::Main()));
    }
};

}  // namespace Norvane::Testing
