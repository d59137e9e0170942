#pragma once

// The arrow on the ground beside the player, which turns toward the next step on the way while the arrow over that
// step is out of the clear view.

#include "game/contracts/screen_space.h"
#include "platform/engine.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace Norvane::Engine {
class Camera;
class Image;
class Sprite;
}  // namespace Norvane::Engine

namespace Norvane::Kestro {

class IScreenLayout;

/// Lies flat on the ground round the player's feet, drawn under the figure: `turn` turns about the feet so that the
/// arrow under it points toward the step, and `icon`, a sprite flat on the ground `iconReach` out from the feet that
/// way, on `disc`, shows what to fetch there, upright to the camera; with no icon, neither shows. Pointing away from
/// the camera, where the figure stands over the ground beyond the feet, the whole stands up to `awayReach` further out;
/// and where the arrow would still be drawn on the figure or on the stack it carries, which it shows through, or on the
/// count of the pad or pallet that the player stands on, or on the room about it that the count's short moves take,
/// further out again along its way, by up to `clearReach`, nearer the feet, or else beside that way, until the screen
/// shows it clear of them.
/// Where the disc would be drawn on the player's figure, on its own arrow, on a sign, label, arrow or other mark over
/// the world, or under the HUD, it moves beside the arrow, or back beside the feet, where the screen shows it clear of
/// them all; where nowhere does, it hides, with the icon, for the moment. It fades in and out over `fadeSeconds`.
/// Both keep off what the player reads or looks at beside the feet as well, where one of those places clears them of
/// it: the counts of the other pads and pallets, the rings on the ground, and the people, pads and pallets in sight;
/// but what the feet stand on, and the step's own, which it points at. Where none does, the whole fades to
/// `faintAlpha`, still pointing the way, so that what lies under it reads through it.
class FootArrow : public Component {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

    /// Once a frame: stands at `feet` and turns toward `to`, fading in while it is to show, and out else.
    /// `step` is the place led to, whose own pad, ring or figure it may lie on; `to` where none is given.
    void Lead(Vec3 feet, std::optional<Vec3> to, bool isShown, const std::shared_ptr<Sprite>& icon,
              std::optional<Vec3> step = std::nullopt);
    /// Whether any of it is drawn, and how much: 0 gone, 1 whole.
    bool IsShown() const { return _alpha > 0; }
    float Alpha() const { return _alpha; }
    /// Whether it is drawn faint, as no place near clears it of what the player reads beside the feet.
    bool IsFaint() const { return _shade < 1; }
    /// The way it points on the ground, in degrees from +X (right) toward +Z (away from the camera).
    float Angle() const;
    /// How fast it turns while it shows, in degrees a second.
    float TurnSpeed() const { return _turnSpeed; }

    /// The way on the ground from one point to another, measured as `Angle`.
    static float Bearing(Vec3 from, Vec3 to);
    /// Where its tip lies on the ground.
    Vec3 Tip() const;
    /// Where the disc with the icon of what to fetch is drawn; none while it does not show.
    std::optional<Rect> IconArea(const Camera& camera) const;

private:
    /// Where a place clears it of what it keeps off: how far beyond its place it stands, and whether that place clears
    /// it of what the player reads beside the feet too.
    struct Clearing {
        Vec3 beyond{0};
        bool isWhole = true;
    };

    /// How much of it is drawn: `alpha` as it fades in and out, times `shade` as it fades where nothing clears it.
    void Fade(float alpha, float shade);
    /// Gathers what the player reads or looks at beside the feet, but what the feet stand on and the step's own.
    void GatherWhatIsReadHere(const Camera& camera, Vec3 feet, std::optional<Vec3> step);
    bool MeetsWhatIsReadHere(const Rect& area) const;
    /// Where the disc, `from` the feet as the arrow points, lies clear on screen of all that it keeps off; puts it
    /// there. None where no place near does; one that clears it only of what it never covers, where none clears it of
    /// what is read beside the feet too.
    std::optional<Clearing> KeepIconOffTheFigure(Vec3 feet, Vec3 from);
    /// What the arrow is never drawn on: the player's figure and what it carries, and the count that the player reads
    /// where they stand, with the room that its short moves take.
    std::vector<Rect> NeverCovered() const;
    /// How far out from the feet the arrow stands, pointing along `forward`.
    float OutBy(Vec3 forward) const { return _awayReach * std::max(forward.z, 0.0f); }
    /// How far beyond that it must stand, `from` the feet along `along`, to be drawn clear of the figure and what it
    /// carries, and of what is read beside the feet where it can: further out along its way, nearer the feet, or else
    /// aside of it. Found again only once the feet, its way, the camera, the screen or what it keeps off has moved.
    Clearing KeepArrowOffTheFigure(Vec3 feet, Vec3 from, Vec3 along);
    /// Tries the places beyond `from`, on the ground, for one where it is drawn clear of `figures`, what it never
    /// covers, and of what is read beside the feet; it stands at the last one tried.
    Clearing FindArrowPlace(const Camera& camera, Vec3 from, Vec3 along, const std::vector<Rect>& figures);

    /// Where the arrow stood clear, and what that was found from, once it has been.
    struct ArrowPlace {
        bool isFound = false;
        Vec3 feet{0}, along{0};
        Lens lens;
        Vec2 screen{0};
        std::vector<Rect> figures, readHere, hud;
        Clearing clearing;
    };

    Ref<Transform> _turn, _disc;
    Ref<Image> _icon;
    float _iconReach = 1, _tipReach = 2, _awayReach = 0, _clearReach = 0;
    /// How far beyond its place the arrow stands this frame to keep off the figure.
    Vec3 _clearing{0};
    ArrowPlace _arrowPlace;
    float _fadeSeconds = 0.2f;
    /// How much of it shows where nothing near clears it of what is read beside the feet.
    float _faintAlpha = 0.35f;
    /// What the player reads or looks at beside the feet this frame, on screen.
    std::vector<Rect> _readHere;
    /// Degrees a second.
    float _turnSpeed = 720;
    /// Nearer than this to the step, it has nothing to point at.
    float _nearest = 1;
    float _alpha = 0, _shade = 1;
    float _heading = 0;
    IScreenLayout* _layout{};
};

}  // namespace Norvane::Kestro
