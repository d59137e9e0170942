/*
 * Ties models, light and debug lines to the scene, as data that drawing code reads later; nothing
 * is drawn here. Loading a ModelRenderer or calling SetModel fetches the model and binds its
 * pieces to descendant objects, whose transforms then place the meshes. Enabling and disabling
 * enter and remove renderers and lights in shared engine modules.
 */
#include "platform/render/model_renderer.h"

#include "platform/render/live_set.h"
#include "platform/render/model.h"
#include "platform/scene/runtime.h"

namespace Norvane::Engine {

void ModelRenderer::Fields(FieldList& field) {
    field("model", _model);
    field("with", _with);
    field("color", _color);
    field("flash", _flash);
    field("castsShadow", _castsShadow);
    field("seenThrough", _seenThrough);
}

void ModelRenderer::WhenLoaded() {
    SetModel(_model, _with);
}

void ModelRenderer::WhenEnabled() {
    GetModule<LiveSet<ModelRenderer>>().Add(*this);
}

void ModelRenderer::WhenDisabled() {
    GetModule<LiveSet<ModelRenderer>>().Remove(*this);
}

// Load comes before any member changes, so when it throws, the renderer keeps its old model, name
// and pieces.
void ModelRenderer::SetModel(std::string name, Json parameters) {
    _loaded = name.empty() ? nullptr : GetModule<Models>().Load(name, parameters);
    _model = std::move(name);
    _with = std::move(parameters);
    BindPieces();
}

// An object of a piece's name may be there already: in a copy, or because content hangs something on the piece.
void ModelRenderer::BindPieces() {
    _pieces.clear();
    if (!_loaded) return;
    const auto& pieces = _loaded->Pieces();
    _pieces.emplace_back(GetTransform());
    for (const Model::Piece& piece : std::span(pieces).subspan(1)) {
        // Relies on parents standing before their children in the model's list.
        Transform& parent = *_pieces[piece.parent];
        Transform* place = parent.Find(piece.name);
        if (!place) {
            SceneObject& object = SceneObject::Create(piece.name, &parent);
            // Applies to new objects alone; one that was found keeps its own state.
            object.SetActive(!piece.hidden);
            place = &object.GetTransform();
        }
        // Pivots share the model's space, so the difference is the local place: 3 under a parent
        // at 1 gives 2.
        place->SetLocalPosition(piece.pivot - pieces[piece.parent].pivot);
        _pieces.emplace_back(place);
    }
}

Transform* ModelRenderer::Piece(std::string_view name) const {
    // Skips entry 0, the renderer's own object. Without a model the list is empty and _loaded is
    // not touched.
    for (std::size_t i = 1; i < _pieces.size(); ++i) {
        if (_loaded->Pieces()[i].name == name) return _pieces[i].Get();
    }
    return nullptr;
}

Daylight Lighting::Current() {
    const auto& enabled = GetModule<EnabledStack<Lighting>>().items;
    return enabled.empty() ? Daylight() : enabled.back()->light;
}

void Lighting::Fields(FieldList& field) {
    field("sunElevation", light.sunElevation);
    field("sunHeading", light.sunHeading);
    field("sun", light.sun);
    field("sky", light.sky);
    field("bounce", light.bounce);
    field("shadowStrength", light.shadowStrength);
}

void Lighting::WhenEnabled() {
    GetModule<EnabledStack<Lighting>>().Add(*this);
}

void Lighting::WhenDisabled() {
    GetModule<EnabledStack<Lighting>>().Remove(*this);
}

DebugLines::DebugLines()
    : expiry(Runtime::Current().EveryFrame(FramePhase::Input, [this] {
          // A line of 0 seconds ends at the moment it was added, so it lasts until the next Input
          // phase and is drawn in between.
          std::erase_if(lines, [](const Line& line) { return line.until <= GetClock().UnscaledTime(); });
      })) {}

void DrawDebugLine(Vec3 from, Vec3 to, Color color, float seconds) {
    GetModule<DebugLines>().lines.push_back({from, to, color, GetClock().UnscaledTime() + seconds});
}

void RegisterRenderTypes(TypeRegistry& types) {
    types.Add<ModelRenderer, Lighting>();
}

}  // namespace Norvane::Engine
