// kestro-preview: draws models, or a scene of engine components, to a PNG file.
#include <imgui.h>

#include <cstdio>
#include <fstream>

#include "platform/camera/camera_rig.h"
#include "platform/engine.h"
#include "platform/render/immediate_gui.h"
#include "platform/render/renderer.h"

namespace Norvane {
namespace {

// Draws models or a scene into a PNG without showing a window. main hands the arguments to
// ParseArguments and the resulting Request to Run, which sets up the runtime, the content and a
// hidden window before it chooses a path. PreviewScene loads a scene, plays it forward and saves a
// screenshot. PreviewModels expands folders into model names, collects a picture per model or per
// view, and pastes them into one sheet. Errors thrown on the way end in main as a message and exit
// code 1.
constexpr std::string_view kUsage =
    R"(Usage: kestro-preview [flags] MODEL...   a contact sheet; a folder stands for the models in it
       kestro-preview [flags] --scene NAME
  --out FILE       the picture to write (preview.png)
  --size WxH       of the scene (540x960), or of each cell of the sheet (320x320)
  --content DIR    a folder of content to lay over the game's
For models:
  --views N        shows each from N sides
  --heading DEG    turns them (20; 200 shows the face of what walks); --pitch DEG is how far the camera looks down (35; the game's looks down 50)
  --icons          as "model:" sprites show them
For a scene:
  --seconds S      plays that long first
  --look X,Z[,D]   looks at that point of the ground as the game would, from the distance D (22)
  --timing N       draws N more frames, and prints the median time
)";

// What stays optional has a default that depends on the mode: an unset pitch becomes 50 for a
// scene and 35 for models, and an unset size is settled in Run.
struct Request {
    std::vector<std::string> models;
    std::string scene, out = "preview.png", content;
    std::optional<Vec2> size;
    std::optional<Vec3> look;
    std::optional<float> pitch;
    float heading = 20, seconds = 0;
    int views = 1, timing = 0;
    bool icons = false, help = false;
};

// Reads the whole text as numbers or throws. The count is checked only once the end is reached, so
// with least 2 and most 3, "4,5" gives {4, 5}, while "4" and "4,5,6,7" are refused. A trailing
// separator is refused too, since no number follows it.
std::vector<float> Numbers(const std::string& text, char separator, std::size_t least, std::size_t most) {
    std::vector<float> numbers;
    for (const char* at = text.c_str();;) {
        char* end = nullptr;
        numbers.push_back(std::strtof(at, &end));
        if (end == at || (*end && *end != separator)) break;
        if (!*end && numbers.size() >= least && numbers.size() <= most) return numbers;
        if (!*end) break;
        at = end + 1;
    }
    throw std::invalid_argument(fmt::format("\"{}\" is no value for its flag; see --help", text));
}

Request ParseArguments(std::span<char*> arguments) {
    Request request;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string flag = arguments[i];
        // Moves the loop's own index on, so the value is not read again as a flag or model. A
        // value may therefore begin with a dash, as in "--heading -20".
        const auto text = [&]() -> std::string {
            if (++i == arguments.size()) throw std::invalid_argument(flag + " needs a value");
            return arguments[i];
        };
        const auto number = [&] { return Numbers(text(), ',', 1, 1)[0]; };
        if (flag == "--help") {
            request.help = true;
        } else if (flag == "--out") {
            request.out = text();
        } else if (flag == "--scene") {
            request.scene = text();
        } else if (flag == "--content") {
            request.content = text();
        } else if (flag == "--size") {
            std::string size = text();
            std::ranges::replace(size, 'x', ',');
            const auto sides = Numbers(size, ',', 2, 2);
            request.size = glm::clamp(glm::round(Vec2(sides[0], sides[1])), 16.0f, 4096.0f);
        } else if (flag == "--look") {
            const auto point = Numbers(text(), ',', 2, 3);
            // Not a point in space: x and y hold the ground's X and Z, and z holds the camera's
            // distance. "3,5" becomes (3, 5, 22).
            request.look = Vec3(point[0], point[1], point.size() > 2 ? point[2] : 22);
        } else if (flag == "--views") {
            request.views = std::clamp(RoundToInt(number()), 1, 16);
        } else if (flag == "--heading") {
            request.heading = number();
        } else if (flag == "--pitch") {
            request.pitch = number();
        } else if (flag == "--seconds") {
            request.seconds = number();
        } else if (flag == "--timing") {
            request.timing = RoundToInt(number());
        } else if (flag == "--icons") {
            request.icons = true;
        } else if (flag.starts_with('-')) {
            throw std::invalid_argument("there is no flag " + flag);
        } else {
            request.models.push_back(flag);
        }
    }
    return request;
}

Camera& AddCamera(Vec3 target, float distance, float pitch) {
    auto& camera = SceneObject::Create("Preview camera").AddComponent<Camera>();
    // The rotation has to come first, because the position is found by stepping back from the
    // target along the camera's forward direction.
    camera.GetTransform().SetRotation(FromEuler({pitch, 0, 0}));
    camera.GetTransform().SetPosition(target - camera.GetTransform().Forward() * distance);
    return camera;
}

void PreviewScene(const Request& request, Runtime& runtime, Window& window) {
    GetScenes().Load(request.scene);
    // The requested pitch is read only here, so it has no effect on a scene that has a main camera
    // unless a look is given too.
    if (request.look || !Camera::Main()) {
        const Vec3 look = request.look.value_or(Vec3(0, 0, 22));
        AddCamera({look.x, 0, look.y}, look.z, request.pitch.value_or(50));
    }
    // At least one frame runs, even for zero seconds.
    for (int frame = std::max(RoundToInt(request.seconds / Clock::kFixedStep), 1); frame > 0; --frame) runtime.Frame();
    window.SaveScreenshot(request.out);
    const DrawStats stats = window.Draw();
    fmt::print("{} triangles, {} draw calls\n", stats.triangles, stats.drawCalls);

    std::vector<double> times;
    // Only drawing is timed: no frame of the game runs in between, so the same moment is drawn
    // again each time.
    for (int i = 0; i < request.timing; ++i) {
        const auto start = std::chrono::steady_clock::now();
        window.Draw();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::ranges::sort(times);
    if (!times.empty()) fmt::print("{:.1f} ms a frame, {:.1f} at best\n", times[times.size() / 2], times.front());
}

// A name that is itself a model wins over a folder of the same name. One that is neither is kept,
// so that loading it later reports the problem. "models/food/apple.jsonc" loses 7 characters in
// front and 6 behind, and becomes "food/apple".
std::vector<std::string> ExpandFolders(const std::vector<std::string>& names) {
    constexpr std::string_view kFolder = "models/", kExtension = ".jsonc";
    std::vector<std::string> models;
    for (std::string name : names) {
        if (name.ends_with('/')) name.pop_back();
        const auto files =
            ModelExists(name) ? std::vector<std::string>() : GetContent().List(std::string(kFolder) + name);
        if (files.empty()) models.push_back(name);
        for (const std::string& file : files) {
            if (file.ends_with(kExtension))
                models.push_back(file.substr(kFolder.size(), file.size() - kFolder.size() - kExtension.size()));
        }
    }
    return models;
}

/// The model on a lawn that is chequered in squares of one unit, under a caption.
Bitmap Portrait(const std::string& name, float heading, float pitch, Runtime& runtime, Window& window) {
    const auto model = GetModule<Models>().Load(name);
    // Empty bounds are replaced by a cube two units wide, since the scale below divides by the
    // length of the diagonal.
    const Bounds bounds = model->GetBounds().IsEmpty() ? Bounds{Vec3(-1), Vec3(1)} : model->GetBounds();
    const Vec3 size = bounds.Size();
    const std::string caption =
        fmt::format("{}\n{:.2f} x {:.2f} x {:.2f}, {} triangles", name, size.x, size.y, size.z, model->TriangleCount());

    // The camera keeps the game's distance, and the stage is scaled to fit its view.
    SceneObject& stage = SceneObject::Create("Stage");
    // A model of 1 x 2 x 2 has a diagonal of 3, so in a square cell it is scaled by 4.5. A cell
    // narrower than it is high shrinks it further. The 13.5 belongs with the distance of 24 and
    // the field of view of 32 set below; change them together.
    const float scale = 13.5f * std::min(runtime.ScreenSize().x / runtime.ScreenSize().y, 1.0f) / glm::length(size);
    stage.GetTransform().SetLocalScale(Vec3(scale));
    stage.GetTransform().SetRotation(FromEuler({0, heading, 0}));
    const auto add = [&](const std::string& shown, Vec3 at) {
        SceneObject& object = SceneObject::Create(shown, &stage.GetTransform());
        object.GetTransform().SetLocalPosition(at);
        object.AddComponent<ModelRenderer>().SetModel(shown);
    };
    // Lifts a model that reaches below the ground until it stands on it: a lowest point of -0.5
    // raises it by 0.5. One that floats is left floating. The camera's target below repeats this
    // lift and must match it.
    add(name, kUp * -std::min(bounds.min.y, 0.0f));
    // Slightly lower than the ground, so that a flat underside at height 0 does not coincide with
    // the lawn.
    add("preview_lawn", kUp * -0.004f);
    Camera& camera =
        AddCamera(stage.GetTransform().TransformPoint(bounds.Center() - kUp * std::min(bounds.min.y, 0.0f)), 24, pitch);
    camera.SetFieldOfView(32);
    // Joins the stage once it is placed, so that it goes out together with the stage after the
    // capture.
    camera.GetTransform().SetParent(&stage.GetTransform());

    // The handler refers to the caption, which is declared earlier and so outlives this
    // connection.
    const Connection captioning = GetModule<ImmediateGui>().gui.Connect(
        [&] { ImGui::GetForegroundDrawList()->AddText({6, 4}, IM_COL32(20, 20, 40, 255), caption.c_str()); });
    runtime.Frame();
    Bitmap picture = window.Capture();
    stage.SetActive(false);
    return picture;
}

/// Lays a premultiplied picture over the sheet.
void Paste(Bitmap& sheet, const Bitmap& picture, int left, int top) {
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* from = &picture.pixels[static_cast<std::size_t>(y) * picture.width * 4];
        std::uint8_t* to = &sheet.pixels[(static_cast<std::size_t>(top + y) * sheet.width + left) * 4];
        // As the colour is premultiplied, only the sheet's share is weighted. i | 3 is the index
        // of the alpha byte of the same pixel, so 5 gives 7. A value of 100 with alpha 128 over
        // white gives 100 + 127 = 227.
        for (int i = 0; i < picture.width * 4; ++i) to[i] = std::min(from[i] + to[i] * (255 - from[i | 3]) / 255, 255);
    }
}

void PreviewModels(const Request& request, Runtime& runtime, Window& window) {
    // Must be in place before the first Portrait, which loads the lawn by this name.
    GetContent().Put("models/preview_lawn.jsonc", R"({"shapes": [
        {"disc": 400, "y": -0.004, "color": "grass"},
        {"slab": [[0, 0], [1, 0], [1, 1], [0, 1]], "at": [-12, 0, -12], "color": "grass-5",
         "repeat": [12, [2, 0, 0], 12, [0, 0, 2], 2, [1, 0, 1]]}]})");
    const glm::ivec2 cell = runtime.ScreenSize();
    std::vector<Bitmap> pictures;
    for (const std::string& name : ExpandFolders(request.models)) {
        CallAndLog([&] {
            // Icons ignore heading and pitch, and yield one picture per model whatever the number
            // of views.
            if (request.icons) {
                return pictures.push_back(
                    window.GetRenderer().DrawIcon(*GetModule<Models>().Load(name), std::min(cell.x, cell.y)));
            }
            for (int view = 0; view < request.views; ++view) {
                // Spreads the views evenly around the circle: four views from 20 degrees stand at
                // 20, 110, 200 and 290.
                const float heading =
                    request.heading + 360.0f * static_cast<float>(view) / static_cast<float>(request.views);
                pictures.push_back(Portrait(name, heading, request.pitch.value_or(35), runtime, window));
            }
        });
    }
    if (pictures.empty()) return;

    constexpr int kGap = 2;
    const int count = static_cast<int>(pictures.size());
    // With three or more views, a row holds one model's views. Otherwise the sheet is roughly
    // square but at least four wide, if there are that many pictures: 10 make 4 columns and 3
    // rows, 20 make 5 and 4.
    const int columns =
        std::min(count, request.views > 2 ? request.views : std::max(RoundToInt(std::ceil(std::sqrt(count))), 4));
    Bitmap sheet{columns * (cell.x + kGap), (count + columns - 1) / columns * (cell.y + kGap), {}};
    sheet.pixels.assign(static_cast<std::size_t>(sheet.width) * sheet.height * 4, 255);
    for (int i = 0; i < count; ++i)
        Paste(sheet, pictures[i], i % columns * (cell.x + kGap), i / columns * (cell.y + kGap));
    std::ofstream out(request.out, std::ios::binary);
    // Flushing before the test brings out write errors that buffering would hide; a file that
    // could not be opened fails here as well.
    if (!(out << EncodePng(sheet)).flush()) throw GraphicsError("Cannot write " + request.out);
}

int Run(const Request& request) {
    if (request.help) return fmt::print("{}", kUsage), 0;
    // Equal means both are missing or both are given.
    if (request.scene.empty() == request.models.empty())
        throw std::invalid_argument("name either models or a scene; see --help");

    const Vec2 usualSize = !request.scene.empty() ? Vec2(540, 960) : Vec2(request.icons ? 160 : 320);
    Runtime runtime({.dataFolder = std::filesystem::temp_directory_path(),
                     .simulatedStart = FromUnixSeconds(0),
                     .screenSize = request.size.value_or(usualSize)});
    runtime.GetLogger().EchoToConsole(LogLevel::Warning);
    GetContent().AddRoot(ShippedContentFolder());
    if (!request.content.empty()) GetContent().AddRoot(request.content);

    // Declared after the runtime it is built on, and so destroyed before it.
    Window window(runtime, {.visible = false});
    request.scene.empty() ? PreviewModels(request, runtime, window) : PreviewScene(request, runtime, window);
    // A logged error gives exit code 1 even when a picture was written.
    return runtime.GetLogger().ErrorCount() > 0 ? 1 : 0;
}

}  // namespace
}  // namespace Norvane

int main(int count, char** arguments) {
    try {
        return Norvane::Run(Norvane::ParseArguments({arguments + 1, arguments + count}));
    } catch (const std::exception& error) {
        fmt::print(stderr, "kestro-preview: {}\n", error.what());
        return 1;
    }
}
