/*
 * Checks what the window draws by reading pixels back, and how the native window deals with its
 * display, mouse, clipboard and quit event. The drawing tests share a hidden window and a camera
 * looking straight down on a floor: a world point is projected to the screen and the colour
 * captured there is compared. Bounds on colours are loose where light and shadow take part and
 * exact where they do not. The last test opens a visible window on a virtual display and steers it
 * with real pointer commands.
 */
#include "platform/render/window.h"

#include <SDL.h>
#include <imgui.h>

#include <thread>

#include "platform/camera/camera.h"
#include "platform/canvas/controls.h"
#include "platform/particles/particle_system.h"
#include "platform/render/desktop.h"
#include "platform/render/immediate_gui.h"
#include "platform/render/model_renderer.h"
#include "support/engine_test.h"
#include "support/touch.h"
#include "support/virtual_display.h"

namespace Norvane::Testing {
namespace {

Vec3 PixelAt(const Bitmap& picture, Vec2 point) {
    // Rows are stored from the top while points count from the bottom: in a picture 960 high, y
    // 500 is row 459. Each pixel takes four bytes, of which the fourth is ignored.
    const int row = picture.height - 1 - static_cast<int>(point.y);
    const std::uint8_t* pixel = &picture.pixels.at((row * picture.width + static_cast<int>(point.x)) * 4);
    return {pixel[0], pixel[1], pixel[2]};
}

class DrawingTest : public EngineTest {
protected:
    DrawingTest() {
        // The id parameter lets one file yield many distinct models, and without a bevel the box
        // has just 12 triangles, which the draw count test relies on.
        GetContent().Put("models/block.jsonc", R"({"params": {"id": 0}, "shapes": [{"box": 1, "bevel": 0}]})");
        GetContent().Put("models/floor.jsonc", R"({"shapes": [{"disc": 50}]})");
        Load(R"([{"name": "Eye", "at": [0, 20, 0], "rotation": [90, 0, 0], "components": {"Camera": {}}},
                 {"name": "Floor", "components": {"ModelRenderer": {"model": "floor"}}}])");
    }
    static ModelRenderer& Add(const std::string& model, Vec3 at) {
        auto& renderer = SceneObject::Create(model).AddComponent<ModelRenderer>();
        renderer.SetModel(model);
        renderer.GetTransform().SetPosition(at);
        return renderer;
    }
    // Takes a fresh capture on each call, so a change made since the last one shows without a
    // separate Draw.
    Vec3 Seen(Vec3 world) { return PixelAt(window.Capture(), Camera::Main()->WorldToScreenPoint(world)); }

    // As a member it is built before the constructor's body runs, so it already exists when the
    // scene loads.
    Window window{*runtime, {.visible = false}};
};

TEST_F(DrawingTest, ThingsShowWhereTheCameraSaysInTheirOwnColourWithACoolShadow) {
    ModelRenderer& block = Add("block", {-2, 1, 1});
    block.SetColor({1, 0, 0});
    // A negative scale reverses the winding of the triangles; the block must still show its
    // outside and cast the same shadow.
    for (const float mirror : {1.0f, -1.0f}) {
        block.GetTransform().SetLocalScale({mirror, 1, 1});
        EXPECT_LT(glm::distance(Seen({-2, 2, 1}), Vec3(255, 0, 0)), 20);
        const Vec3 sunlit = Seen({2, 0, 1}), shadow = Seen({-1, 0, 2});
        EXPECT_GE(sunlit.r, sunlit.b);
        EXPECT_LT(shadow.r, sunlit.r * 0.8f);
        EXPECT_GT(shadow.b, shadow.r);
    }
    block.SetColor({0, 0, 0, 0.5f});
    // Half transparent black over the bright floor leaves about half of the floor's red.
    EXPECT_NEAR(Seen({-2, 2, 1}).r, 135, 15);
    block.GetObject().SetActive(false);
    EXPECT_GT(Seen({-2, 2, 1}).g, 240);
}

TEST_F(DrawingTest, WhatIsSeenThroughShowsUnderWhatHidesItAndLooksTheSameElsewhere) {
    ModelRenderer& hero = Add("block", {0, 0, 0});
    hero.SetColor({1, 0, 0});
    hero.SetSeenThrough(true);
    ModelRenderer& neighbour = Add("block", {2, 0, 0});
    neighbour.SetColor({1, 0, 0});
    const Vec3 free = Seen({0, 1, 0});
    EXPECT_LT(glm::distance(free, Seen({2, 1, 0})), 3) << "in plain view it is drawn as anything else";

    ModelRenderer& roof = Add("block", {0, 3, 0});
    // Five units wide, the roof spans x from -2.5 to 2.5 and so hides both blocks, of which only
    // the hero may shine through.
    roof.GetTransform().SetLocalScale({5, 1, 5});
    roof.SetColor({0, 0, 1});
    const Vec3 hidden = Seen({0, 1, 0}), plain = Seen({2, 1, 0});
    EXPECT_GT(hidden.r, 120);
    EXPECT_GT(hidden.r, hidden.b);
    EXPECT_LT(plain.r, 20) << "only what is seen through shows";
    hero.SetSeenThrough(false);
    EXPECT_LT(Seen({0, 1, 0}).r, 20);
}

TEST_F(DrawingTest, SignsInTheWorldShowWholeOverWhatIsSeenThrough) {
    ModelRenderer& hero = Add("block", {0, 0, 0});
    hero.SetColor({1, 0, 0});
    hero.SetSeenThrough(true);
    ModelRenderer& roof = Add("block", {0, 3, 0});
    roof.GetTransform().SetLocalScale({5, 1, 5});
    roof.SetColor({0, 0, 1});
    // A small green sign over the middle of the hero, drawn over the world as signs are.
    Load(R"([{"name": "Sign", "rect": {"size": 40}, "at": [0, 6, 0], "scale": 0.01,
              "components": {"Canvas": {"space": "World", "billboard": true}, "Image": {"color": "#00FF00"}}}])",
         LoadMode::Additive);
    for (const bool hidden : {true, false}) {
        roof.GetObject().SetActive(hidden);
        Frames();
        EXPECT_LT(glm::distance(Seen({0, 6, 0}), Vec3(0, 255, 0)), 3) << (hidden ? "under the roof" : "in plain view");
        // The sign is 40 * 0.01 = 0.4 units wide and reaches 0.2 from its middle, while the hero
        // reaches 0.5, so a point 0.4 to the side meets the hero alone.
        EXPECT_GT(Seen({0.4f, 1, 0}).r, 120) << "beside the sign, the hero still shows";
    }
}

TEST_F(DrawingTest, DrawCallsGrowNeitherWithInstancesNorWithModels) {
    const DrawStats empty = window.Draw();
    for (int i = 0; i < 1000; ++i) Add("block", {i % 5 - 2, 0, i / 100 - 5});
    // Far outside the view, this one must add no triangles: the expected 12,000 are the 1000
    // visible blocks at 12 each.
    Add("block", {500, 0, 0});
    const DrawStats instanced = window.Draw();
    EXPECT_EQ(instanced.drawCalls, empty.drawCalls + 2);
    EXPECT_EQ(instanced.triangles, empty.triangles + 12'000);

    // 300 different models of 12 triangles add 3600, yet the total of draw calls must stay below
    // 50, so they cannot cost one call each.
    for (int i = 0; i < 300; ++i) Add(fmt::format("block?id={}", i), {0, 1, 0});
    const DrawStats varied = window.Draw();
    EXPECT_LT(varied.drawCalls, 50);
    EXPECT_EQ(varied.triangles, instanced.triangles + 3600);
}

TEST_F(DrawingTest, CanvasesShowModelsCamerasAndParticles) {
    // The glow keeps light and shadow out of the colours, which allows exact comparison below.
    GetContent().Put("models/flag.jsonc", R"({"icon": 0, "shapes": [
        {"box": 1, "color": "#0000FF", "glow": 1}, {"box": 1, "y": 1, "color": "#FF0000", "glow": 1}]})");
    Load(R"([{"name": "Spy", "components": {"Camera": {"targetTexture": "spy", "background": "#00FF00"}}},
             {"name": "Ui", "rect": {}, "components": {"Canvas": {}}, "children": [
               {"name": "A", "rect": {"size": 100}, "components": {"Image": {"sprite": "model:flag"}}},
               {"name": "B", "rect": {"size": 100, "position": [0, 200]}, "components": {"Image": {"sprite": "texture:spy"}}},
               {"name": "C", "rect": {"position": [0, -200]}, "components": {"ParticleSystem":
                 {"playOnEnable": true, "speed": 0, "size": 40, "colors": ["#FFFF00"]}}}]}])");
    Frames(5);
    const Bitmap picture = window.Capture();
    // The screen's middle is 270, 480. The flag's picture is 100 high around it, so 500 falls in
    // the red upper box and 460 in the blue lower one; the other two stand 200 above and below, at
    // 680 and 280.
    EXPECT_EQ(PixelAt(picture, {270, 500}), Vec3(255, 0, 0));
    EXPECT_EQ(PixelAt(picture, {270, 460}), Vec3(0, 0, 255));
    EXPECT_EQ(PixelAt(picture, {270, 680}), Vec3(0, 255, 0));
    EXPECT_EQ(PixelAt(picture, {270, 280}), Vec3(255, 255, 0));
}

TEST_F(DrawingTest, DebugLinesLastAFrameAndTheGuiTakesTouches) {
    DrawDebugLine({-1, 0, 0}, {1, 0, 0}, {0, 0, 1});
    EXPECT_EQ(Seen({0, 0, 0}), Vec3(0, 0, 255));
    // The line was drawn for the current frame only, so after this the floor shows again.
    Frames();
    EXPECT_GT(Seen({0, 0, 0}).r, 240);

    int presses = 0;
    const Connection drawing = GetModule<ImmediateGui>().gui.Connect([&] {
        ImGui::SetNextWindowPos({0, 0});
        ImGui::Begin("Test", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize);
        // Button returns true only on the frame in which the press is finished, so one tap adds
        // exactly one.
        presses += ImGui::Button("Press", {100, 100});
        ImGui::End();
    });
    // A window that sizes itself needs a frame or more to learn its size before it can be hit.
    Frames(3);
    // ImGui counts from the top left and Tap from the bottom: 930 on a screen 960 high is 30 below
    // the top, inside the button.
    Tap(Vec2(30, 930));
    EXPECT_EQ(presses, 1);
    EXPECT_LT(PixelAt(window.Capture(), {30, 930}).r, 128);
}

TEST_F(DrawingTest, AScreenshotThatCannotBeWrittenSaysSo) {
    // The folder "missing" does not exist, so the file cannot be opened and the failure must
    // surface as an exception.
    EXPECT_THROW(window.SaveScreenshot(dataFolder.Path() / "missing" / "shot.png"), GraphicsError);
}

using DesktopTest = EngineTest;

TEST_F(DesktopTest, OpensOnlyWebAndMailAddresses) {
    std::vector<std::string> opened;
    Desktop& desktop = GetModule<Desktop>();
    desktop.urlOpened.Add([&](const std::string& url) { opened.push_back(url); });
    for (const char* url : {"file:///bin/sh", "https://example.com", "--help", "mailto:a@example.com"})
        desktop.OpenUrl(url);
    // The file path and the text that looks like an option are dropped without an error, and the
    // other two keep their order.
    EXPECT_THAT(opened, testing::ElementsAre("https://example.com", "mailto:a@example.com"));
}

using WindowTest = EngineTest;

TEST_F(WindowTest, ItFitsTheDisplayAndStaysPortraitAndUsableWhenWidened) {
    const VirtualDisplay display("1280x800");
    Window window(*runtime, {.title = "Test", .icon = "showcase/mill"});
    // Finds the native window through the GL context that the line above made current, so no other
    // context may be made current in between.
    SDL_Window* native = SDL_GL_GetCurrentWindow();
    EXPECT_LT(runtime->ScreenSize().y, 800);
    GetScenes().Load("Showcase");

    const auto waitFor = [&](const std::function<bool()>& condition) {
        // The condition is tested before the first wait and once more at the end, so an effect
        // seen in the last frame still counts.
        for (int tries = 0; tries < 2000 && !condition(); ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            window.PumpEvents();
            Frames();
        }
        return condition();
    };
    // With the window in the display's corner, display coordinates are window coordinates, which
    // moveTo depends on.
    SDL_SetWindowPosition(native, 0, 0);
    SDL_SetWindowSize(native, 1000, 640);
    // The picture stays portrait: 400 of the 1000 pixels are used, leaving (1000 - 400) / 2 = 300
    // on each side.
    ASSERT_TRUE(waitFor([&] { return runtime->ScreenSize() == Vec2(400, 640); }));
    Frames(2);
    window.Draw();

    const Input& input = GetModule<Input>();
    const auto moveTo = [&](Vec2 point) {
        const std::string command =
            fmt::format("xdotool mousemove {} {}", 300 + RoundToInt(point.x), 640 - RoundToInt(point.y));
        return std::system(command.c_str()) == 0 &&
               waitFor([&] { return glm::distance(input.MousePosition(), point) < 2; });
    };
    const auto hold = [&](bool down) {
        return std::system(down ? "xdotool mousedown 1" : "xdotool mouseup 1") == 0 &&
               waitFor([&] { return input.IsMouseHeld() == down; });
    };

    const Vec2 start = ScreenPointOf("Row1");
    // The chain stops at the first step that fails. The move by 30 starts the drag and the one to
    // 130 pulls the list along.
    ASSERT_TRUE(moveTo(start) && hold(true) && moveTo(start + Vec2(0, 30)) && moveTo(start + Vec2(0, 130)) &&
                hold(false));
    Run(3);
    EXPECT_LT(Get<ScrollView>("List").VerticalNormalizedPosition(), 0.7f);

    // Checked before the press, so that the confetti afterwards can only be put down to it.
    EXPECT_FALSE(Get<ParticleSystem>("Confetti").IsPlaying());
    ASSERT_TRUE(moveTo(ScreenPointOf("Puff3")) && hold(true) && hold(false));
    EXPECT_TRUE(Get<ParticleSystem>("Confetti").IsPlaying());

    GetModule<Desktop>().SetClipboard("1234");
    EXPECT_TRUE(SDL_HasClipboardText());
    SDL_Event quit{.type = SDL_QUIT};
    int frames = 0;
    // A successful SDL_PushEvent returns 1, so the callback yields false on every frame and it is
    // the quit event queued on the third that ends the loop.
    window.RunUntilQuit([&] { return ++frames == 3 && SDL_PushEvent(&quit) < 0; });
    EXPECT_EQ(frames, 3);
}

}  // namespace
}  // namespace Norvane::Testing
