#pragma once

#include <memory>

#include "platform/canvas/draw_list.h"
#include "platform/core/signal.h"

struct ImGuiContext;

namespace Norvane::Engine {

/// Dear ImGui, over everything else: `GetModule<ImmediateGui>()`. It takes its input from `Input`, so it works without
/// a window too, and it does nothing while nobody listens. Its positions are screen pixels from the top left.
class ImmediateGui {
public:
    ImmediateGui();
    ~ImmediateGui();

    /// Raised once a frame, after layout: call ImGui's functions from here.
    Signal<> gui;

    /// Whether the pointer was over, or working, one of its windows in the last frame.
    bool WantsPointer() const { return _wantsPointer; }
    /// For the renderer: the last frame's triangles, and a rectangle of pixels to clip each batch to.
    void BuildDrawList(DrawList& list, std::vector<Rect>& clips) const;

private:
    void Start();
    void FeedInput();
    void RunFrame();

    ImGuiContext* _context = nullptr;
    TexturePage _font;
    bool _hasFrame = false, _wantsPointer = false, _editingText = false;
    Connection _everyFrame;
};

}  // namespace Norvane::Engine
