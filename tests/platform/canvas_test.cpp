/*
 * Loads small scenes written as JSON on a 540 by 960 screen and measures what comes out: where
 * rectangles lie, how text fits, what is drawn, seen and touched. Show wraps the children in a
 * screen and runs frames, Get finds a component by its object's name, and Box, Drawn or DrawnArea
 * turns the result into numbers. Layout is read after a frame or a rebuild, while draw lists are
 * built on demand from the scene as it stands. Cases that reuse a name rely on each load replacing
 * the scene before it.
 */
#include "platform/camera/camera.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/draw_list.h"
#include "platform/text/localization.h"
#include "support/engine_test.h"
#include "support/touch.h"

namespace Norvane::Testing {
namespace {

using testing::HasSubstr;

class CanvasTest : public EngineTest {
protected:
    // The text lands inside a children array, so it may hold several objects parted by commas. A
    // ContentError thrown while loading passes through to the test, which some tests rely on.
    void Show(std::string_view children) {
        Load(fmt::format(R"([{{"template": "ui/kit/screen", "children": [{}]}}])", children));
        Frames();
    }

    /// Left, bottom, right and top on the screen, rounded.
    static std::array<int, 4> Box(std::string_view name) {
        // Corners 0 and 2 are the lower left and the upper right, enough for the whole box as long
        // as the rectangle is not turned.
        const auto corners = Get<RectTransform>(name).WorldCorners();
        return {RoundToInt(corners[0].x), RoundToInt(corners[0].y), RoundToInt(corners[2].x), RoundToInt(corners[2].y)};
    }

    static DrawList Drawn() {
        DrawList list;
        BuildScreenDrawList(list);
        return list;
    }

    // Adds up half the cross product of two sides for each three indices. The length has no sign,
    // so winding does not matter, but ground covered by two triangles counts twice.
    static float DrawnArea() {
        const DrawList list = Drawn();
        float area = 0;
        for (std::size_t i = 0; i < list.indices.size(); i += 3) {
            const auto corner = [&](std::size_t k) { return list.vertices[list.indices[i + k]].position; };
            area += glm::length(glm::cross(corner(1) - corner(0), corner(2) - corner(0))) / 2;
        }
        return area;
    }
};

TEST_F(CanvasTest, RectanglesArePlacedAsWritten) {
    // Without a pivot of its own a rectangle takes that of its anchor: "top-left" at [10, -20]
    // puts the top left corner at (10, 960 - 20 = 940), and 50 by 30 reaches to 60 and down to
    // 910. With pivot 0.5 the square is centred on the screen's corner and hangs over it. Four
    // margins run left, top, right, bottom.
    const std::pair<std::string, std::array<int, 4>> cases[] = {
        {R"({})", {220, 430, 320, 530}},
        {R"({"anchor": "top-left", "position": [10, -20], "size": [50, 30]})", {10, 910, 60, 940}},
        {R"({"pivot": 0.5, "anchor": "bottom-right", "size": 40})", {520, -20, 560, 20}},
        {R"({"anchor": "stretch"})", {0, 0, 540, 960}},
        {R"({"margins": [1, 2, 3, 4], "anchor": "stretch"})", {1, 4, 537, 958}},
        {R"({"anchor": "top-stretch", "margins": [20, 0], "size": 60, "position": [0, -5]})", {20, 895, 520, 955}},
        {R"({"anchor": [0, 0, 0.5, 0.25]})", {0, 0, 270, 240}},
    };
    for (const auto& [rect, box] : cases) {
        Show(fmt::format(R"({{"name": "A", "rect": {}}})", rect));
        EXPECT_EQ(Box("A"), box) << rect;
        // The copy has the same parent, so an equal box shows that the rectangle's fields were
        // copied too.
        Instantiate(Object("A"), Object("A").GetTransform().Parent());
        EXPECT_EQ(Box("A(Clone)"), box) << rect;
    }
    EXPECT_THROW(Show(R"({"rect": {"anchor": "middle"}})"), ContentError);
}

TEST_F(CanvasTest, RectanglesFollowTheScreenTheirFieldsAndTheirWorldPosition) {
    Show(
        R"({"name": "A", "rect": {"anchor": "top-right", "size": 50}, "children": [{"name": "B", "rect": {"anchor": "stretch"}}]})");
    // The width doubles but the height grows 2.5 times, so the box tells which ratio counts: 50
    // units become 100 pixels, a scale of 2.
    runtime->SetScreenSize({1080, 2400});
    Frames();
    EXPECT_EQ(Box("B"), (std::array{980, 2300, 1080, 2400}));

    // The size is written straight into the field, past any setter, and the next frame must still
    // move the child: 100 by 10 units are 200 by 20 pixels, hence 1080 - 200 = 880 and 2400 - 20 =
    // 2380.
    RectTransform& a = Get<RectTransform>("A");
    *FieldList::Of(a).Find<Vec2>("size") = {100, 10};
    Frames();
    EXPECT_EQ(Box("B"), (std::array{880, 2380, 1080, 2400}));

    // World positions are in pixels, anchored ones in units. The pivot is the top right corner, so
    // (1000, 2000) lies (-80, -400) from the anchor at (1080, 2400), which the scale of 2 halves.
    a.SetPosition({1000, 2000, 0});
    EXPECT_EQ(a.AnchoredPosition(), Vec2(-40, -200));
    EXPECT_EQ(ScreenPointToLocalPoint(a, {990, 2020}), Vec2(-5, 10));
}

TEST_F(CanvasTest, RowsShareSpareRoomAndSqueezeToTheirMinimum) {
    Show(R"({"name": "Row", "rect": {"anchor": "bottom-left", "size": [300, 50]},
             "components": {"HorizontalLayoutGroup": {"padding": 10, "spacing": 20, "controlWidth": true, "controlHeight": true}},
             "children": [
               {"name": "A", "rect": {}, "components": {"LayoutElement": {"min": 20, "preferred": [60, 20]}}},
               {"name": "Free", "rect": {}, "components": {"LayoutElement": {"ignoreLayout": true}}},
               {"name": "B", "rect": {}, "components": {"LayoutElement": {"min": 20, "preferred": [100, 20], "flexible": 1}}}]})");
    // Padding leaves 280, and the preferred widths with one gap take 60 + 20 + 100 = 180. B alone
    // is flexible and gets the spare 100. Free adds neither width nor gap, though it stands
    // between the two.
    EXPECT_EQ(Box("A"), (std::array{10, 20, 70, 40}));
    EXPECT_EQ(Box("B"), (std::array{90, 10, 290, 40}));

    // Axis 0 is the width. Padding and gap leave 100 of the 140. Each child gets its minimum of
    // 20, and the other 60 are split by what each still lacks, 40 against 80: A ends at 40, B at
    // 60, starting at 10 + 40 + 20 = 70.
    Get<RectTransform>("Row").SetSize(0, 140);
    RebuildLayout(Get<RectTransform>("Row"));
    EXPECT_EQ(Box("B"), (std::array{70, 10, 130, 40}));

    Object("A").SetActive(false);
    Frames();
    EXPECT_EQ(Box("B"), (std::array{10, 10, 130, 40}));
}

TEST_F(CanvasTest, NestedGroupsAndFittersSettleInOneFrame) {
    Show(R"({"name": "Column", "rect": {"anchor": "top-left", "size": 220},
             "components": {"VerticalLayoutGroup": {"controlWidth": true, "expandWidth": true}, "SizeFitter": {"height": true}},
             "children": [
               {"name": "Grid", "rect": {}, "components": {"GridLayoutGroup": {"cellSize": [100, 40], "spacing": 10}, "SizeFitter": {"height": true}},
                "children": [{"each": 3, "name": "Cell${index}", "rect": {}}]},
               {"name": "Text", "rect": {}, "components": {"Label": {"text": "one", "size": 20, "wrap": true}, "SizeFitter": {"height": true}}}]})");
    // Two cells and a gap take 210 of 220, so Cell2 opens a second row and Grid is 40 + 10 + 40 =
    // 90 high. The line of text adds 25, which puts the bottom of Column at 960 - 115 = 845.
    EXPECT_EQ(Box("Cell1"), (std::array{110, 920, 210, 960}));
    EXPECT_EQ(Box("Cell2"), (std::array{0, 870, 100, 910}));
    EXPECT_EQ(Box("Column"), (std::array{0, 845, 220, 960}));

    // The two changes pull opposite ways: the cells left need one row of 40, while the text wraps
    // to two lines, 48 high. The label must grow with its fitter and not shrink its font instead.
    Get<Label>("Text").SetText("one two three four five six seven");
    Destroy(Object("Cell0"));
    Frames(2);
    EXPECT_EQ(Get<Label>("Text").LineCount(), 2);
    EXPECT_EQ(Get<Label>("Text").FittedFontSize(), 20);
    EXPECT_EQ(Box("Column"), (std::array{0, 872, 220, 960}));
}

TEST_F(CanvasTest, LabelsShrinkReadTagsAndFollowTheLanguage) {
    GetContent().Put("texts/GREETINGS/all.jsonc", R"({"HI": {"en": "Hello", "es": "Hola"}})");
    Show(
        R"({"name": "L", "rect": {"size": [120, 40]}, "components": {"Label": {"key": "HI", "sheet": "GREETINGS", "size": 30}}})");
    Label& label = Get<Label>("L");
    EXPECT_EQ(label.Text(), "Hello");
    // No frame runs before the check, so the switch itself has to change the text.
    GetLocalization().SwitchLanguage("es");
    EXPECT_EQ(label.Text(), "Hola");

    const auto widthOf = [&](std::string text) {
        label.SetText(std::move(text));
        return label.PreferredSize().x;
    };
    const float plain = widthOf("4,99 €");
    // A known tag takes no width of its own, while an unknown one is shown as plain text. The last
    // case breaks off inside a three-byte character and inside a tag, and must still give a width.
    EXPECT_FLOAT_EQ(widthOf("<color=#FF000080>4,99</color> €"), plain);
    EXPECT_NEAR(widthOf("<size=0.8em>4,99 €</size>"), plain * 0.8f, 0.01f);
    EXPECT_GT(widthOf("<nonsense>4,99 €"), plain * 2);
    EXPECT_GT(widthOf("\xE2\x82<size="), 0);

    // Text set by hand replaces the key, so a later switch of language leaves it alone.
    label.SetText("Much too long");
    GetLocalization().SwitchLanguage("en");
    EXPECT_EQ(label.Text(), "Much too long");
    EXPECT_LT(label.FittedFontSize(), 20);
    EXPECT_FALSE(label.Overflows());
    // Shrinking has a lower limit: sixty wide letters do not fit even then, and the label has to
    // say so.
    label.SetText(std::string(60, 'W'));
    EXPECT_TRUE(label.Overflows());
}

TEST_F(CanvasTest, FillsAndMasksCutWhatIsDrawn) {
    for (const char* method : {"FromLeft", "FromRight", "FromBottom", "FromTop", "Clockwise", "CounterClockwise"}) {
        Show(fmt::format(R"({{"name": "I", "rect": {{}}, "components": {{"Image": {{"fill": "{}"}}}}}})", method));
        // At 0.875 a round fill ends at 315 degrees, where its edge runs through a corner of the
        // square.
        for (const float amount : {0.0f, 0.25f, 0.875f, 1.0f}) {
            *FieldList::Of(Get<Image>("I")).Find<float>("fillAmount") = amount;
            EXPECT_NEAR(DrawnArea(), 10000 * amount, 2) << method;
        }
    }
    // The image of the last round, the counterclockwise one, is still shown. Its first quarter
    // lies left of and above the centre at (270, 480), so the fill starts at the top.
    Get<Image>("I").SetFillAmount(0.25f);
    for (const DrawVertex& vertex : Drawn().vertices)
        EXPECT_TRUE(vertex.position.x < 270.1f && vertex.position.y > 479.9f);

    Show(R"({"rect": {}, "components": {"RectMask": {}, "CanvasGroup": {"alpha": 0.5}},
             "children": [{"rect": {"position": [70, 50]}, "components": {"Image": {"color": "#FF0000"}}}]})");
    // The mask spans 220 to 320 across and 430 to 530 up, the child 290 to 390 and 480 to 580, so
    // 30 by 50 remain. The colour's red is halved along with its alpha, as the list holds colours
    // already multiplied by alpha.
    EXPECT_NEAR(DrawnArea(), 30 * 50, 1);
    EXPECT_THAT(Drawn().vertices.at(0).color, testing::ElementsAre(128, 0, 0, 128));
}

TEST_F(CanvasTest, SpritesAreFoundByPathOrNameAndFaultsNameTheirFile) {
    GetContent().Put("sprites/test/Gilt.svg",
                     R"(<svg viewBox="0 0 30 20" data-border="4 6"><rect width="30" height="20"/></svg>)");
    GetContent().Put("sprites/test/broken.png", "not a picture");
    // A bare name in any case finds the same sprite as the full path. Two border numbers stand for
    // four, the pair repeated.
    const auto frame = FindSprite("gilt");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame, FindSprite("test/Gilt.svg"));
    EXPECT_EQ(frame->Size(), Vec2(30, 20));
    EXPECT_EQ(frame->Border(), Vec4(4, 6, 4, 6));
    // A name that matches nothing gives an empty result, while a file that is found but cannot be
    // read throws.
    EXPECT_FALSE(FindSprite("nothing"));
    EXPECT_FALSE(FindSprite("model:nothing"));
    EXPECT_THAT([] { FindSprite("broken"); },
                testing::ThrowsMessage<ContentError>(HasSubstr("sprites/test/broken.png")));
    EXPECT_THAT([&] { Show(R"({"rect": {}, "components": {"Image": {"sprite": "nothing"}}})"); },
                testing::ThrowsMessage<ContentError>(HasSubstr("nothing")));

    Show(R"({"rect": {}, "components": {"Label": {"text": "a", "font": "Absent"}}})");
    // Drawn twice, yet the missing font may be reported just once.
    Drawn();
    Drawn();
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(HasSubstr("Absent")));
}

TEST_F(CanvasTest, TheStyleKitIsOneBatchAndNoTextOverflows) {
    GetScenes().Load("style_kit");
    Frames();
    EXPECT_EQ(Drawn().batches.size(), 1u);
    for (const Label* label : GetScenes().FindComponents<Label>()) {
        EXPECT_FALSE(label->Overflows()) << label->GetObject().Path();
    }
}

TEST_F(CanvasTest, WorldCanvasesAreCulledSortedAndTouched) {
    Load(R"([{"name": "Camera", "at": [0, 10, -10], "rotation": [45, 0, 0], "components": {"Camera": {}}},
             {"name": "Near", "rect": {}, "at": [0, 1, -1], "scale": 0.01,
              "components": {"Canvas": {"space": "World", "billboard": true}, "Image": {"color": "#00FF00"}, "Button": {}}},
             {"name": "Away", "rect": {}, "at": [90, 0, 0], "scale": 0.01, "components": {"Canvas": {"space": "World"}, "Image": {}}},
             {"name": "Far", "components": {"SpriteRenderer": {"color": "#FF0000"}}}])");
    Frames();
    int clicks = 0;
    Get<Button>("Near").onClick.Add([&] { ++clicks; });
    Tap("Near");
    Tap(ScreenPointOf("Near") + Vec2(70, 0));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(FindVisibleObject("Away"));

    const Camera& camera = *Camera::Main();
    DrawList list;
    // Eight vertices are two quads, so Away was culled. The farther one comes first, to be painted
    // over by the nearer: Far is about 14.1 from the camera, Near about 12.7.
    BuildWorldDrawList({camera.ProjectionMatrix() * camera.ViewMatrix()}, list);
    ASSERT_EQ(list.vertices.size(), 8u);
    EXPECT_THAT(list.vertices.front().color, testing::ElementsAre(255, 0, 0, 255));
    EXPECT_THAT(list.vertices.back().color, testing::ElementsAre(0, 255, 0, 255));
    EXPECT_TRUE(Drawn().vertices.empty());
}

TEST_F(CanvasTest, AVisiblePointIsClippedByEveryMaskAndHiddenByAnyCanvasOrGroupAbove) {
    // Ten masks, one inside the other, each as large as the screen, round a square at the middle; each case narrows
    // one to 100 pixels across and moves the square, or changes what lies above it.
    constexpr int kMasks = 10;
    std::string nested = R"({"name": "Deep", "rect": {"size": 40}, "components": {"Image": {}}})";
    // Builds from the inside out, with i running from 9 to 0, so Mask0 ends up outermost and Mask9
    // right round the square.
    for (int i = kMasks; i-- > 0;) {
        nested = fmt::format(R"({{"name": "Mask{}", "rect": {{"size": [540, 960]}}, "components": {{"RectMask": {{}}}},
                                  "children": [{}]}})",
                             i, nested);
    }
    // Looks the object up at the time of the call, because each case shows a new scene.
    const auto mask = [](int i) -> SceneObject& { return Get<RectTransform>(fmt::format("Mask{}", i)).GetObject(); };
    struct Case {
        std::string_view what;
        int narrow;
        float right;
        std::function<void()> change;
        std::optional<Vec2> point;
    };
    // The narrowed mask spans 220 to 320. Moved by 50, the square spans 300 to 340, and the middle
    // of the part still seen is 310. Moved by 100, it starts at 350 and is gone.
    const Case cases[] = {
        {"inside every mask", 0, 0, [] {}, Vec2(270, 480)},
        {"half out of the nearest", kMasks - 1, 50, [] {}, Vec2(310, 480)},
        {"half out of one half way up", 4, 50, [] {}, Vec2(310, 480)},
        {"half out of the farthest", 0, 50, [] {}, Vec2(310, 480)},
        {"wholly out of the farthest", 0, 100, [] {}, std::nullopt},
        {"out of the farthest, which is off", 0, 100, [&] { mask(0).GetComponent<RectMask>()->SetEnabled(false); },
         Vec2(370, 480)},
        {"under a canvas that is off", 0, 0, [&] { mask(3).AddComponent<Canvas>().SetEnabled(false); }, std::nullopt},
        {"under a group at the top that fades it out", 0, 0, [&] { mask(0).AddComponent<CanvasGroup>().SetAlpha(0); },
         std::nullopt},
        {"under a nearer group that ignores the faded one", 0, 0,
         [&] {
             mask(0).AddComponent<CanvasGroup>().SetAlpha(0);
             mask(6).AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
         },
         Vec2(270, 480)},
    };
    for (const Case& test : cases) {
        Show(nested);
        RectOf(mask(test.narrow)).SetSizeDelta({100, 960});
        Get<RectTransform>("Deep").SetAnchoredPosition({test.right, 0});
        test.change();
        // No frame has run since the change, so the answer must come from the scene as it is now.
        const auto point = VisibleScreenPoint(Get<RectTransform>("Deep").GetObject());
        ASSERT_EQ(point.has_value(), test.point.has_value()) << test.what;
        if (point) EXPECT_EQ(*point, *test.point) << test.what;
    }
}

// Inner names no space of its own and has to take the world from Sign above it, even though it
// overrides the sorting.
TEST_F(CanvasTest, ACanvasInsideOneInTheWorldIsSeenThroughTheCamera) {
    Load(R"([{"name": "Camera", "at": [0, 0, -10], "components": {"Camera": {}}},
             {"name": "Sign", "rect": {}, "scale": 0.01, "components": {"Canvas": {"space": "World"}},
              "children": [{"name": "Inner", "rect": {"size": 50}, "components": {"Canvas": {"overrideSorting": true}},
                            "children": [{"name": "Word", "rect": {"size": 20}, "components": {"Image": {}}}]}]}])");
    Frames();
    const SceneObject& word = Get<RectTransform>("Word").GetObject();
    const auto ahead = VisibleScreenPoint(word);
    ASSERT_TRUE(ahead);
    EXPECT_NEAR(ahead->x, 270, 0.01f);
    EXPECT_NEAR(ahead->y, 480, 0.01f);
    // Behind the camera, where a canvas on the screen would still show.
    Get<RectTransform>("Sign").SetPosition({0, 0, -20});
    Frames();
    EXPECT_FALSE(VisibleScreenPoint(word));
}

TEST_F(CanvasTest, BillboardsFaceTheCameraAgainWheneverEitherTurns) {
    Load(R"([{"name": "Rig", "children": [{"name": "Camera", "at": [0, 10, -10], "rotation": [45, 0, 0],
                                          "components": {"Camera": {}}}]},
             {"name": "Stand", "children": [
                 {"name": "Sign", "rect": {}, "at": [0, 1, 0], "scale": 0.01,
                  "components": {"Canvas": {"space": "World", "billboard": true}, "Image": {}}},
                 {"name": "Flag", "at": [2, 1, 0], "components": {"SpriteRenderer": {"billboard": true}}}]}])");
    const Transform& camera = Get<Camera>("Camera").GetTransform();
    // A quaternion and its negative are the same rotation, hence the absolute value. The product
    // is the cosine of half the angle between the two, so 0.99999 allows about half a degree.
    const auto facing = [&](std::string_view name) {
        const Transform& turned = Get<Transform>(name);
        return std::abs(glm::dot(turned.Rotation(), camera.Rotation()));
    };
    // The turns add up in one scene, and after each the next frame has to bring both billboards
    // back.
    const std::pair<std::string_view, std::function<void()>> turns[] = {
        {"at first", [] {}},
        {"the stand turns", [] { Get<Transform>("Stand").SetLocalRotation(FromEuler({0, 70, 10})); }},
        {"the camera turns", [] { Get<Transform>("Camera").SetLocalRotation(FromEuler({30, 20, 0})); }},
        {"the rig above the camera turns", [] { Get<Transform>("Rig").SetLocalRotation(FromEuler({0, -40, 0})); }},
        {"the sign itself is turned away", [] { Get<Transform>("Sign").SetLocalRotation(FromEuler({0, 180, 0})); }},
        {"the flag itself is turned away", [] { Get<Transform>("Flag").SetLocalRotation(FromEuler({90, 0, 0})); }},
    };
    for (const auto& [what, turn] : turns) {
        turn();
        Frames();
        EXPECT_GT(facing("Sign"), 0.99999f) << what;
        EXPECT_GT(facing("Flag"), 0.99999f) << what;
    }
}

}  // namespace
}  // namespace Norvane::Testing
