/*
 * Runs Dear ImGui for the handlers of `gui` and turns what they draw into a `DrawList`. Once a
 * frame, `RunFrame` feeds the input, calls the handlers and has ImGui lay out its draw data, which
 * `BuildDrawList` then copies. The context is created in the first frame that has a handler;
 * without handlers, a frame draws nothing and claims no input. ImGui counts y down from the top
 * and the engine up from the bottom, so y is flipped on the way in and on the way out.
 */
#include "platform/render/immediate_gui.h"

#include <imgui.h>
#include <imgui_internal.h>

#include "platform/canvas/font_file.h"
#include "platform/input/input.h"
#include "platform/render/desktop.h"

namespace Norvane::Engine {
namespace {

// The engine's key code is the index into ImGui's `KeysDown`: `Start` enters it in `KeyMap` and
// `FeedInput` sets the state there. A key that is missing here never reaches ImGui as a key.
constexpr std::pair<ImGuiKey, Key> kKeys[] = {
    {ImGuiKey_Tab, Key::Tab},
    {ImGuiKey_LeftArrow, Key::Left},
    {ImGuiKey_RightArrow, Key::Right},
    {ImGuiKey_UpArrow, Key::Up},
    {ImGuiKey_DownArrow, Key::Down},
    {ImGuiKey_Home, Key::Home},
    {ImGuiKey_End, Key::End},
    {ImGuiKey_Delete, Key::Delete},
    {ImGuiKey_Backspace, Key::Backspace},
    {ImGuiKey_Enter, Key::Return},
    {ImGuiKey_Escape, Key::Escape},
    {ImGuiKey_A, Key::A},
    {ImGuiKey_C, Key::C},
    {ImGuiKey_V, Key::V},
    {ImGuiKey_X, Key::X},
    {ImGuiKey_Z, Key::Z},
};

// Matches the blending in `FlatPass`, which adds the source color unscaled: a channel of 200 at
// alpha 128 becomes 100.
std::array<std::uint8_t, 4> Premultiplied(ImU32 color) {
    const ImU32 alpha = color >> IM_COL32_A_SHIFT & 255;
    const auto channel = [&](int shift) { return static_cast<std::uint8_t>((color >> shift & 255) * alpha / 255); };
    return {channel(IM_COL32_R_SHIFT), channel(IM_COL32_G_SHIFT), channel(IM_COL32_B_SHIFT),
            static_cast<std::uint8_t>(alpha)};
}

/// The game's typeface, with the two triangles that it lacks. Gives the coverage of the atlas's pixels.
const unsigned char* BuildFont(ImFontAtlas& atlas, float pixels, int& width, int& height) {
    const std::string file = ReadFont(kDefaultFont);
    void* bytes = std::memcpy(IM_ALLOC(file.size()), file.data(), file.size());  // the atlas frees them
    ImFont* font = atlas.AddFontFromMemoryTTF(bytes, static_cast<int>(file.size()), pixels);
    // At 20 pixels the triangle's box is 11 wide, is moved down 4.5 to sit mid-height, and
    // advances 13.
    const int side = static_cast<int>(pixels * 0.55f);
    const auto reserve = [&](ImWchar character) {
        return atlas.AddCustomRectFontGlyph(font, character, side, side, side + 2, {0, (pixels - side) / 2});
    };
    const int down = reserve(u'▼'), right = reserve(u'▷');

    unsigned char* cover = nullptr;
    // Builds and packs the atlas, so the boxes must be reserved before it, and their places can be
    // read only after it.
    atlas.GetTexDataAsAlpha8(&cover, &width, &height);
    const ImFontAtlasCustomRect &downBox = *atlas.GetCustomRectByIndex(down),
                                &rightBox = *atlas.GetCustomRectByIndex(right);
    for (int along = 0; along < side; ++along) {
        for (int across = 0; across < side; ++across) {
            // How far the pixel's middle lies within the slanted edge, measured across. The half
            // width shrinks row by row: with a side of 11, row 5 has 3, so column 5 is full,
            // column 2 lies on the edge and gets 127, and column 1 gets 0.
            const float inside = (side - along) / 2.0f - std::abs(across + 0.5f - side / 2.0f);
            const auto alpha = static_cast<unsigned char>(255 * Clamp01(inside + 0.5f));
            // Both triangles share the coverage with the axes swapped: one narrows downward, the
            // other to the right.
            cover[(downBox.Y + along) * width + downBox.X + across] = alpha;
            cover[(rightBox.Y + across) * width + rightBox.X + along] = alpha;
        }
    }
    return cover;
}

}  // namespace

ImmediateGui::ImmediateGui()
    : _everyFrame(Runtime::Current().EveryFrame(FramePhase::Particles, [this] { RunFrame(); })) {}

ImmediateGui::~ImmediateGui() {
    if (_context) ImGui::DestroyContext(_context);
}

void ImmediateGui::Start() {
    _context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Without names, ImGui writes no settings or log file.
    io.IniFilename = io.LogFilename = nullptr;
    io.SetClipboardTextFn = [](void*, const char* text) { GetModule<Desktop>().SetClipboard(text); };
    // Points into the string that `Desktop` keeps, so it holds only until the next `SetClipboard`.
    io.GetClipboardTextFn = [](void*) { return GetModule<Desktop>().Clipboard().c_str(); };
    for (const auto& [guiKey, key] : kKeys) io.KeyMap[guiKey] = static_cast<int>(key);

    // A screen 1080 wide gives scale 2 and a font of 40 pixels; below 540 the scale stays 1. It is
    // taken once, so a later change of screen size leaves it as it is.
    const float scale = std::max(Runtime::Current().ScreenSize().x / 540, 1.0f);
    ImGui::GetStyle().ScaleAllSizes(scale);
    const unsigned char* cover = BuildFont(*io.Fonts, 20 * scale, _font.width, _font.height);
    // The coverage fills all four channels, which makes each pixel a premultiplied white.
    for (int i = 0; i < _font.width * _font.height; ++i) _font.pixels.insert(_font.pixels.end(), 4, cover[i]);
}

void ImmediateGui::FeedInput() {
    const Input& input = GetModule<Input>();
    const Vec2 size = Runtime::Current().ScreenSize();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {size.x, size.y};
    // ImGui needs a time above zero, also in a frame in which the clock stands still.
    io.DeltaTime = std::max(GetClock().UnscaledDeltaTime(), 1e-4f);

    const Touch* touch = input.Touches().empty() ? nullptr : &input.Touches().front();
    const Vec2 pointer = touch ? touch->position : input.MousePosition();
    // A touch goes before the mouse, and the lowest float tells ImGui that there is no pointer. On
    // a screen 800 high, y 100 becomes 700.
    io.MousePos = touch || input.IsMousePresent() ? ImVec2(pointer.x, size.y - pointer.y) : ImVec2(-FLT_MAX, -FLT_MAX);
    // A touch that has just ended still gives its position but counts as released, so the release
    // lands where the finger was lifted.
    io.MouseDown[0] =
        touch ? touch->phase != TouchPhase::Ended && touch->phase != TouchPhase::Canceled : input.IsMouseHeld();
    io.MouseWheel = input.Wheel().y;
    for (const auto& [guiKey, key] : kKeys) io.KeysDown[static_cast<int>(key)] = input.IsKeyHeld(key);
    io.KeyCtrl = input.IsKeyHeld(Key::Control);
    io.KeyShift = input.IsKeyHeld(Key::Shift);
    io.AddInputCharactersUTF8(input.TypedText().c_str());
}

void ImmediateGui::RunFrame() {
    _hasFrame = !gui.Empty();
    if (_hasFrame) {
        if (!_context) Start();
        FeedInput();
        ImGui::NewFrame();
        CallAndLog(gui);
        ImGui::ErrorCheckEndFrameRecover(nullptr);  // closes what a handler that threw has left open
        ImGui::Render();
    }
    // `_hasFrame` is asked first because `GetIO` needs a context, which may not exist yet.
    _wantsPointer = _hasFrame && ImGui::GetIO().WantCaptureMouse;
    const bool editing = _hasFrame && ImGui::GetIO().WantTextInput;
    // Told only on a change, which includes the frame after the last handler has left.
    if (editing != std::exchange(_editingText, editing)) GetModule<Input>().SetEditingText(editing);
}

void ImmediateGui::BuildDrawList(DrawList& list, std::vector<Rect>& clips) const {
    if (!_hasFrame) return;
    const ImDrawData& data = *ImGui::GetDrawData();
    const float height = data.DisplaySize.y;
    for (const ImDrawList* window : std::span(data.CmdLists, data.CmdListsCount)) {
        const auto firstVertex = static_cast<std::uint32_t>(list.vertices.size());
        const auto firstIndex = static_cast<std::uint32_t>(list.indices.size());
        for (const ImDrawVert& vertex : window->VtxBuffer) {
            list.vertices.push_back(
                {{vertex.pos.x, height - vertex.pos.y, 0}, {vertex.uv.x, vertex.uv.y}, Premultiplied(vertex.col)});
        }
        // Each ImGui list counts its vertices from 0: after 40 vertices, index 3 becomes 43.
        // ImGui's own vertex offset stays 0, as `Start` does not announce support for it.
        for (const ImDrawIdx index : window->IdxBuffer) list.indices.push_back(firstVertex + index);
        for (const ImDrawCmd& command : window->CmdBuffer) {
            list.batches.push_back(
                {.page = &_font, .firstIndex = firstIndex + command.IdxOffset, .indexCount = command.ElemCount});
            const ImVec4& clip = command.ClipRect;
            // One clip for each batch, in the same order, as `FlatPass::Draw` pairs them by index.
            // ImGui gives left, top, right and bottom: at height 800, top 100 and bottom 300
            // become 500 to 700.
            clips.push_back({{clip.x, height - clip.w}, {clip.z, height - clip.y}});
        }
    }
}

}  // namespace Norvane::Engine
