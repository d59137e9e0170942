/*
 * Builds models from short JSON shape descriptions and checks the meshes, messages and scene
 * objects that come of them. Shapes are judged by the volume their triangles enclose, which
 * catches holes and wrongly turned faces without comparing single vertices. Other tests follow
 * parameters through included models, expect mistakes to be named by file and shape, and load the
 * models found in the content folder.
 */
#include "platform/render/model.h"

#include "platform/render/model_renderer.h"
#include "support/engine_test.h"

namespace Norvane::Testing {
namespace {

class ModelTest : public EngineTest {
protected:
    // Puts the shapes into a content file and loads it. Each call takes a new name, test1, test2
    // and so on, so a model loaded earlier is not met again. The text lands inside a list, so it
    // may hold several shapes with commas between them.
    std::shared_ptr<const Model> Build(std::string_view shapes) {
        const std::string name = fmt::format("test{}", ++_count);
        GetContent().Put("models/" + name + ".jsonc", fmt::format(R"({{"shapes": [{}]}})", shapes));
        return GetModule<Models>().Load(name);
    }

    /// Right only for a closed surface whose triangles all face outwards.
    static float Volume(const Model& model) {
        float volume = 0;
        for (const Mesh& mesh : model.MeshesOf(0)) {
            // Each triangle adds the signed volume of its tetrahedron with the origin. Shifting a
            // closed surface leaves the sum as it was, while a missing or turned triangle next to
            // the origin, which would otherwise add nearly 0, now shows.
            const auto at = [&](std::size_t i) { return mesh.vertices[mesh.indices[i]].position + Vec3(3, 5, 7); };
            for (std::size_t i = 0; i < mesh.indices.size(); i += 3)
                volume += glm::dot(at(i), glm::cross(at(i + 1), at(i + 2))) / 6;
        }
        return volume;
    }

private:
    int _count = 0;
};

TEST_F(ModelTest, ShapesAreClosedAndFaceOutwards) {
    // Volumes follow from the sizes. The rod has a square section of area 2, as its corners lie 1
    // from the middle, and a length of 5, which gives 10. The last case mirrors a unit box twice,
    // repeats it 3 times and puts 2 in a ring: 4 * 3 * 2 = 24.
    const std::pair<const char*, float> cases[] = {
        {R"({"box": [1, 2, 3], "bevel": 0})", 6},
        {R"({"box": [1, 2, 3], "bevel": 0.1})", 5.89f},
        {R"({"cylinder": [1, 2], "sides": 64, "axis": "x"})", 6.22f},
        {R"({"cone": [1, 3], "sides": 64, "bevel": 0})", 3.14f},
        {R"({"sphere": [1, 2, 1], "sides": 64})", 8.35f},
        {R"({"dome": 1, "sides": 64})", 2.09f},
        {R"({"torus": [2, 0.5], "sides": 64})", 8.15f},
        {R"({"lathe": [[1, 0], [1, 1], [0, 4]], "sides": 64})", 6.27f},
        {R"({"prism": [2, 1, 3]})", 3},
        {R"({"extrude": [[0, 0], [0, 2], [1, 2], [1, 1], [2, 1], [2, 0]], "depth": 2})", 6},
        {R"({"slab": [[0, 0], [2, 0], [2, 2], [0, 2]], "height": 1})", 4},
        {R"({"rod": [[0, 0, 0], [0, 3, 4]], "radius": 1, "sides": 4})", 10},
        {R"({"box": 1, "bevel": 0, "at": [1, 0, 1], "mirror": "xz", "repeat": [3, [0, 1, 0]], "ring": 2})", 24},
    };
    for (const auto& [shape, volume] : cases) EXPECT_NEAR(Volume(*Build(shape)), volume, 0.03) << shape;
}

TEST_F(ModelTest, ParametersReachIncludedModels) {
    GetContent().Put("models/inner.jsonc", R"({"params": {"paint": "black", "tall": false}, "shapes": [
        {"box": 1, "color": "$paint"}, {"box": [1, 5, 1], "if": "$tall"}]})");
    const auto outer = Build(R"({"include": "inner", "with": {"paint": "#FF0000"}})");
    EXPECT_THAT(outer->MeshesOf(0)[0].vertices[0].color, testing::ElementsAre(255, 0, 0, 0));
    // The tall box stays out, as "tall" keeps its default of false. Below, the same parameters are
    // given in the model's name instead, and the height becomes 5.
    EXPECT_FLOAT_EQ(outer->GetBounds().max.y, 1);
    EXPECT_FLOAT_EQ(GetModule<Models>().Load("inner?paint=white&tall=true")->GetBounds().max.y, 5);
}

TEST_F(ModelTest, MistakesNameFileAndShape) {
    GetContent().Put("models/loop.jsonc", R"({"shapes": [{"include": "loop"}]})");
    // The first case has to stay first, because its message names test1, the file of the first
    // Build in a test.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"box": 1}, {"box": 1, "sides": 3})", R"(models/test1.jsonc: shape 2: "sides" means nothing here)"},
        {R"({"group": [{"box": 1, "color": "puce"}]})", R"(shape 1: shape 1: there is no colour "puce")"},
        {R"({"cube": 1})", "is no shape"},
        {R"({"box": [1, 2]})", "not a list of 3 numbers"},
        {R"({"box": [1, 0, 1]})", "above 0"},
        {R"({"box": "$size"})", "no parameter"},
        {R"({"include": "nothing"})", "models/nothing.jsonc"},
        {R"({"include": "loop"})", "without end"},
    };
    for (const auto& [shapes, message] : cases) {
        const char* text = shapes;
        EXPECT_THAT([&] { Build(text); }, testing::ThrowsMessage<ContentError>(testing::HasSubstr(message)));
    }
}

TEST_F(ModelTest, PiecesBecomeObjectsOnceAndAdoptAuthoredOnes) {
    Load(R"([{"name": "Hero", "components": {"ModelRenderer": {"model": "showcase/walker"}},
              "children": [{"name": "Body", "children": [{"name": "Pack"}]}]}])");
    // The second turn takes a copy of a hero that already has its pieces. It must find them again:
    // making them anew would leave more than 3 children.
    for (SceneObject* hero : {&Object("Hero"), &Instantiate(Object("Hero"))}) {
        const auto& renderer = hero->RequireComponent<ModelRenderer>();
        EXPECT_EQ(hero->GetTransform().Children().size(), 3u);
        ASSERT_NE(renderer.Piece("ArmL"), nullptr);
        EXPECT_EQ(renderer.Piece("ArmL"), hero->GetTransform().Find("Body/ArmL"));
        EXPECT_NEAR(renderer.Piece("ArmL")->Position().x, -0.34f, 1e-5);
        // Pack was authored without a position, so this height can only have come from the model.
        EXPECT_NEAR(renderer.Piece("Body")->Find("Pack")->Position().y, 0.46f, 1e-5);
    }
}

TEST_F(ModelTest, EveryShippedModelBakes) {
    const auto files = GetContent().List("models");
    // Without this an empty list would let the test pass with nothing loaded.
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        // Turns a path such as models/showcase/walker.jsonc into the name that Load takes,
        // showcase/walker.
        const std::string name = std::filesystem::path(file).lexically_relative("models").replace_extension();
        EXPECT_GT(GetModule<Models>().Load(name)->TriangleCount(), 0) << name;
    }
}

}  // namespace
}  // namespace Norvane::Testing
