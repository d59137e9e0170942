#include "game/shell/production/stack_words.h"

#include "game/contracts/drawn_now.h"
#include "game/contracts/screen_space.h"
#include "game/contracts/world_signs.h"
#include "platform/camera/camera.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"

namespace Norvane::Kestro {

void StackWords::Fields(FieldList& field) {
    field("_words", _words);
    field("_maxShift", _maxShift);
    field("_gap", _gap);
}

void StackWords::InjectDependencies(Injector& inject) {
    inject.Optional(_layout);
}

std::vector<Rect> OtherCharactersDrawn(const IScreenLayout& layout, const Camera& camera, const Transform& but,
                                       const Rect* within) {
    if (!within) return layout.SightsBut(SightKind::Figure, but);
    // Where only those near an area are asked for, one that stands farther from it than any figure reaches from where
    // it stands is not measured at all.
    const Rect near = within->Grown(Vec2(camera.PixelSize().y * kFigureReach));
    return layout.SightsBut(SightKind::Figure, but, &near);
}

Kestro::InTheWay StackWords::InTheWay(const Camera& camera) const {
    // The other characters, customers and workers alike, but the one who carries this stack; and the pads and the
    // pallets, whose models are as large.
    std::vector<Rect> characters = OtherCharactersDrawn(*_layout, camera, GetTransform());
    const std::vector<Rect> places = _layout->SightsBut(SightKind::Place, GetTransform());
    characters.insert(characters.end(), places.begin(), places.end());
    // The player's figure too, though it carries this stack; and of the marks, all but this stack's own.
    const Vec2 stack(camera.WorldToScreenPoint(GetTransform().Position()));
    const DrawnNow drawn{.layout = *_layout,
                         .but = &GetTransform(),
                         .nearTheFigure = _layout->IsNearTheFigure({stack, stack}),
                         .camera = &camera,
                         .characters = characters};
    return Gather(Placer::Words, drawn);
}

void StackWords::WhenEnabled() {
    if (_placed.empty()) {
        for (const Ref<RectTransform>& place : _words) {
            if (!place) continue;
            _placed.push_back({place, place->GetObject().GetComponent<Label>(),
                               place->GetObject().GetComponent<CanvasGroup>(), place->AnchoredPosition()});
        }
    }
    // After the signs have found their places this frame.
    _everyFrame = Runtime::Current().EveryFrame(FramePhase::Particles, [this] { Place(); });
}

void StackWords::WhenDisabled() {
    _everyFrame.Disconnect();
    PutBack();
}

void StackWords::PutBack() {
    for (Word& word : _placed) {
        if (!word.place) continue;
        word.place->SetAnchoredPosition(word.home);
        if (word.group) word.group->SetAlpha(1);
    }
}

void StackWords::Place() {
    PutBack();
    const auto isShown = [](const Word& word) {
        return word.place && word.label && word.label->IsEnabled() && word.place->GetObject().IsActiveInHierarchy();
    };
    // Most stacks, such as the workers', show no words.
    if (std::ranges::none_of(_placed, isShown)) return;
    const Camera* camera = Camera::Main();
    if (!camera || !_layout) return;
    const Vec2 screen = camera->PixelSize();
    const float scale = ScreenScale(screen.y);
    const float reach = _maxShift * scale;
    // Where each word is drawn before it moves; a word too far off the screen to be brought in stays hidden, and where
    // every word is, nothing in their way need be measured.
    std::vector<std::optional<Rect>> boxes;
    bool anyReaches = false;
    for (const Word& word : _placed) {
        std::optional<Rect> box = isShown(word) ? DrawnArea(*word.place, *camera) : std::nullopt;
        if (box && (box->Size().x <= 0 || box->Size().y <= 0)) box.reset();
        anyReaches = anyReaches || (box && glm::length(ShiftInto(*box, {Vec2(0), screen})) <= reach);
        boxes.push_back(box);
    }
    const Kestro::InTheWay way = anyReaches ? InTheWay(*camera) : Kestro::InTheWay();
    const std::vector<Rect>& signs = way.all;
    // The other characters and the rings on the ground, gathered last: each is larger than a word, so a word reaches
    // farther to keep off one.
    const std::span<const Rect> large = FromKind(Placer::Words, way, Drawn::Character);
    std::vector<Rect> words;
    for (std::size_t i = 0; i < _placed.size(); ++i) {
        Word& word = _placed[i];
        const std::optional<Rect>& box = boxes[i];
        if (!box) {
            word.shift = Vec2(0);
            continue;
        }
        const Rect inner = WordsArea(*word.label, *word.place, *camera);
        const auto clear = [&](float within) {
            return ClearWay({inner, *box, signs, words}, {Vec2(0), screen}, within, _gap * scale, word.shift);
        };
        std::optional<Vec2> shift = anyReaches ? clear(reach) : std::nullopt;
        // Where a ring, a pallet or someone lies behind the stack, or within a short move of it, the word stands
        // beside the stack's top, clear of them; where nothing clears it, it gives way, and shows again once the player
        // has moved off.
        if (anyReaches && !shift && !large.empty()) {
            const float far = GroundReach(inner.Grown(Vec2(reach)), large, reach, _gap * scale, false);
            if (far > reach) shift = clear(far);
        }
        if (!shift) {
            if (word.group) word.group->SetAlpha(0);
            continue;
        }
        word.shift = *shift;
        words.push_back(box->Moved(*shift));
        // The bubbles placed after it keep off it, as those before it are kept off.
        LabelsThisFrame().push_back(words.back());
        if (*shift == Vec2(0)) continue;
        // The word's canvas faces the camera, so its own axes run along the screen's.
        const Vec2 unitsPerPixel = word.place->LocalRect().Size() / box->Size();
        word.place->SetAnchoredPosition(word.home + *shift * unitsPerPixel);
    }
}

}  // namespace Norvane::Kestro
