#include "game/shell/production/stack_words.h"

#include "framework/world/characters/characters.h"
#include "game/contracts/drawn_now.h"
#include "game/contracts/screen_space.h"
#include "game/contracts/world_signs.h"
#include "platform/camera/camera.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/frame_scratch.h"

namespace Norvane::Kestro {

void StackWords::Fields(FieldList& field) {
    field("_words", _words);
    field("_maxShift", _maxShift);
    field("_gap", _gap);
}

void StackWords::InjectDependencies(Injector& inject) {
    inject.Optional(_layout, _characters);
}

namespace {

/// A character, by where it stands and where it carries, its figure once found, and where it is drawn once some
/// stack's words asked. A standing figure stands where its parent does, and carries nothing but itself.
struct DrawnCharacter {
    Ref<Transform> at, carry, look;
    std::optional<std::optional<Rect>> drawn;
    bool standing = false;
    /// The player's own, which is kept off as the player's figure, by its own rules.
    bool player = false;
};

/// The standing figures that are enabled, in the order they were.
struct StandingFigures {
    std::vector<Ref<Transform>> all;
};

/// The characters of this frame, and the standing figures that belong to none of them, shared by the words over every
/// stack and the bubbles, each measured at the first ask, since a figure's model and what it carries have many pieces.
/// Each character keeps its figure from the frame before.
std::vector<DrawnCharacter>& CharactersThisFrame(Zandor::ICharactersSystem* characters) {
    struct Listed : FrameScratch<std::vector<DrawnCharacter>> {};
    return ThisFrame<Listed>([&](std::vector<DrawnCharacter>& listed) {
        const std::vector<DrawnCharacter> before = std::move(listed);
        listed.clear();
        listed.reserve(before.size());
        if (characters) {
            for (const auto& character : characters->Find([](auto&) { return true; })) {
                Transform& at = character->GetTransform(Zandor::ICharacterPositions::CENTER);
                const auto known =
                    std::ranges::find(before, &at, [](const DrawnCharacter& seen) { return seen.at.Get(); });
                listed.push_back({&at, &character->GetTransform(Zandor::ICharacterPositions::CARRY_POSITION),
                                  known != before.end() ? known->look : Ref<Transform>(), std::nullopt, false,
                                  character->GetTag() == "PLAYER"});
            }
        }
        const std::size_t ofTheirOwn = listed.size();
        for (const Ref<Transform>& figure : Runtime::Current().Module<StandingFigures>().all) {
            if (!figure) continue;
            // One drawn as a character's own, such as the player's, is that character's figure.
            const auto owned = std::ranges::any_of(
                listed.begin(), listed.begin() + static_cast<std::ptrdiff_t>(ofTheirOwn),
                [&](const DrawnCharacter& character) { return character.at && figure->IsUnder(*character.at); });
            if (owned) continue;
            Transform* at = figure->Parent() ? figure->Parent() : figure.Get();
            listed.push_back({at, figure, figure, std::nullopt, true});
        }
    });
}

/// Where each of this frame's characters but the player's stands on screen, by its place in the list, for those in
/// front of the camera; and the box that bounds them all. Projected once a frame, at the first ask of one that keeps
/// off only those near it, as the many bubbles do.
struct CharactersSeen {
    std::vector<std::pair<Vec2, std::uint32_t>> at;
    std::optional<Rect> bounds;
};
const CharactersSeen& SeenThisFrame(const std::vector<DrawnCharacter>& listed, const Camera& camera) {
    struct Seen : FrameScratch<CharactersSeen> {};
    return ThisFrame<Seen>([&](CharactersSeen& seen) {
        seen.at.clear();
        seen.bounds.reset();
        for (std::uint32_t i = 0; i < listed.size(); ++i) {
            const DrawnCharacter& character = listed[i];
            if (!character.at || !character.carry || character.player) continue;
            const Vec3 point = camera.WorldToScreenPoint(character.at->Position());
            if (point.z <= 0) continue;
            const Vec2 on(point);
            seen.at.emplace_back(on, i);
            seen.bounds =
                seen.bounds ? Rect{glm::min(seen.bounds->min, on), glm::max(seen.bounds->max, on)} : Rect{on, on};
        }
    });
}

/// Where the character's figure is: its "Look", below where it stands or beside it, or else where it stands. Found
/// again only once the one found before is gone or has moved elsewhere.
const Transform& FigureOf(DrawnCharacter& character) {
    if (character.standing) return *character.look;
    Transform& at = *character.at;
    Transform* look = character.look.Get();
    const bool kept = look && (look == &at || ((look->Parent() == &at || look->Parent() == at.Parent()) &&
                                               look->GetObject().Name() == "Look"));
    if (kept) return *look;
    look = at.Find("Look");
    if (!look && at.Parent()) look = at.Parent()->Find("Look");
    if (!look) look = &at;
    character.look = look;
    return *look;
}

std::optional<Rect> DrawnFigure(DrawnCharacter& character, const Camera& camera) {
    if (character.drawn) return *character.drawn;
    // One that cannot be drawn on the screen at all is not measured: no character reaches farther from where it stands
    // than half the screen's height, and words over a stack are kept within the screen.
    if (!MayBeOnScreen(camera.WorldToScreenPoint(character.at->Position()), camera.PixelSize())) {
        character.drawn.emplace();
    } else {
        const Transform& look = FigureOf(character);
        // A character that is switched off is not drawn at all.
        character.drawn = look.GetObject().IsActiveInHierarchy() ? DrawnModels(look, camera) : std::nullopt;
    }
    return *character.drawn;
}

}  // namespace

std::vector<Rect> OtherCharactersDrawn(Zandor::ICharactersSystem* characters, const Camera& camera,
                                       const Transform& but, const Rect* within) {
    std::vector<Rect> drawn;
    std::vector<DrawnCharacter>& listed = CharactersThisFrame(characters);
    // One listed earlier in the frame may be gone since, as a customer who has left.
    const auto add = [&](DrawnCharacter& character) {
        if (!character.at || !character.carry || character.player) return;
        if (but.IsUnder(*character.at) || but.IsUnder(*character.carry) || character.carry->IsUnder(but)) return;
        if (const auto figure = DrawnFigure(character, camera)) drawn.push_back(*figure);
    };
    if (!within) {
        for (DrawnCharacter& character : listed) add(character);
        return drawn;
    }
    // Where only those near an area are asked for, one that stands farther from it than any figure reaches from where
    // it stands is not measured at all; where none stands near, nothing is looked at one by one.
    const Rect near = within->Grown(Vec2(camera.PixelSize().y * kFigureReach));
    const CharactersSeen& seen = SeenThisFrame(listed, camera);
    if (!seen.bounds || !Overlap(near, seen.bounds->Grown(1))) return drawn;
    for (const auto& [at, index] : seen.at) {
        if (near.Contains(at)) add(listed[index]);
    }
    return drawn;
}

Kestro::InTheWay StackWords::InTheWay(const Camera& camera) const {
    // The other characters, customers and workers alike, but the one who carries this stack.
    const std::vector<Rect> characters = OtherCharactersDrawn(_characters, camera, GetTransform());
    // The player's figure too, though it carries this stack; and of the marks, all but this stack's own.
    const Vec2 stack(camera.WorldToScreenPoint(GetTransform().Position()));
    const DrawnNow drawn{.layout = *_layout,
                         .but = &GetTransform(),
                         .nearTheFigure = _layout->IsNearTheFigure({stack, stack}),
                         .camera = &camera,
                         .characters = characters};
    return Gather(Placer::Words, drawn);
}

void StandingFigure::WhenEnabled() {
    Runtime::Current().Module<StandingFigures>().all.emplace_back(&GetTransform());
}

void StandingFigure::WhenDisabled() {
    std::erase_if(Runtime::Current().Module<StandingFigures>().all,
                  [this](const Ref<Transform>& figure) { return !figure || figure.Get() == &GetTransform(); });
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
        // Where a ring or someone lies behind the stack, the word stands beside the stack's top, clear of them; where
        // nothing clears it, it gives way, and shows again once the player has moved off.
        if (anyReaches && !shift && !large.empty()) {
            const float far = GroundReach(inner, large, reach, _gap * scale, false);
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
