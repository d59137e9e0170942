// Whether a shot is playing, as the pointer and the tutorials ask every frame.
#include "game/progression/guidance/camera_points.h"
#include "support/test_city.h"

namespace Norvane::Testing {
namespace {

class CameraPointsTest : public TestCityTest {
protected:
    void SetUp() override {
        Boot();
        ASSERT_NO_FATAL_FAILURE(AwaitPlay());
    }

    static Kestro::ICameraPointsSystem& Points() { return Resolve<Kestro::ICameraPointsSystem>(); }

    static void PlayShot() { Points().PlayCameraPointAnimation("VAN_CAMERA_POINT", 1, nullptr, nullptr, nullptr); }
};

/// A shot plays from the start of a registered point's blend to the end of its blend back: not while the point is
/// taken out of the register, again once it is put back, and no longer once the point is gone.
TEST_F(CameraPointsTest, AShotPlaysWhileARegisteredPointIsTransitioning) {
    Kestro::ICameraPointController& van = Require(Points().Find("VAN_CAMERA_POINT"));
    EXPECT_FALSE(Points().AnyCameraTransitioning());
    PlayShot();
    Run(0.2);
    ASSERT_TRUE(van.IsTransitioning());
    EXPECT_TRUE(Points().AnyCameraTransitioning());
    Points().RemoveCameraPoint(van);
    EXPECT_FALSE(Points().AnyCameraTransitioning()) << "only a registered point's shot counts";
    Points().AddCameraPoint(van);
    EXPECT_TRUE(Points().AnyCameraTransitioning());
    ASSERT_TRUE(RunUntil([] { return !Points().AnyCameraTransitioning(); }, 10));
    EXPECT_FALSE(van.IsTransitioning());

    // Twice over: a point that ends one shot and begins the next is told anew.
    PlayShot();
    Run(0.2);
    EXPECT_TRUE(Points().AnyCameraTransitioning());
    ASSERT_TRUE(RunUntil([] { return !Points().AnyCameraTransitioning(); }, 10));

    PlayShot();
    Run(0.2);
    ASSERT_TRUE(Points().AnyCameraTransitioning());
    Destroy(&van.GetSceneObject());
    Run(0.1);
    EXPECT_FALSE(Points().AnyCameraTransitioning()) << "a point destroyed in its shot";
}

}  // namespace
}  // namespace Norvane::Testing
