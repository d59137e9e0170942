// The words over a character's stack, "MAX" and "+N", kept clear of what they give way to.
#pragma once

#include "game/contracts/giving_way.h"
#include "platform/engine.h"

namespace Norvane::Engine {
class Camera;
class CanvasGroup;
class Label;
class RectTransform;
}  // namespace Norvane::Engine

namespace Norvane::Kestro {

class IScreenLayout;

/// How far, as a share of the screen's height, a character's figure is drawn at most from where it stands.
constexpr float kFigureReach = 0.2f;

/// Where the characters are drawn now, workers, customers and keepers alike, as the layout lists the people in sight,
/// but the one that `but` stands under or beside, or that stands under it; where `within` is given, only those that
/// may be drawn over it. Each is measured once a frame, at the first ask of any that reads them.
std::vector<Rect> OtherCharactersDrawn(const IScreenLayout& layout, const Camera& camera, const Transform& but,
                                       const Rect* within = nullptr);

/// On a character's stack: keeps the words over it ("MAX", "+N") clear of the cost signs, of the arrows over them, of
/// the arrows and words that stand free over the world, of the HUD, of the other characters, of the pads' and the
/// pallets' models and of each other. A word
/// that would stand on one moves the least way, up or to a side, that clears it, by `_maxShift` pixels at most (at 960
/// high), or off a ring on the ground as far as takes it past the ring; where none does, it hides until the way is
/// clear. The first of `_words` is placed first.
class StackWords : public Component {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    struct Word {
        Ref<RectTransform> place;
        Ref<Label> label;
        Ref<CanvasGroup> group;
        Vec2 home{0}, shift{0};
    };

    void Place();
    void PutBack();
    /// What the words keep off, on screen.
    Kestro::InTheWay InTheWay(const Camera& camera) const;

    std::vector<Ref<RectTransform>> _words;
    float _maxShift = 40, _gap = 4;
    std::vector<Word> _placed;
    IScreenLayout* _layout{};
    Connection _everyFrame;
};

}  // namespace Norvane::Kestro
