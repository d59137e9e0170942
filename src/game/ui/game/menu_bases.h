// The bases of the game's menus.
#pragma once

#include "game/ui/genre/menu_bases.h"

namespace Norvane::Kestro {

// Virtual inheritance lets a view reach the genre's interface by several such paths and still hold
// a single copy of it.
class IKestroMenuView : public virtual Zandor::IZandorMenuView {};
/// Extend it with virtual inheritance.
class IKestroMenuViewEventsListener : public virtual Zandor::IZandorMenuViewEventsListener {};

// Joins the genre's controller to the game's controller and listener interfaces and adds no
// behaviour. The interfaces are virtual bases, so a menu can add its own extensions of them
// without ending up with two copies.
template <class VIEW, class MODEL, class VIEW_LISTENER>
class KestroMenuController : public Zandor::ZandorMenuController<VIEW, MODEL, VIEW_LISTENER>,
                             public virtual IKestroMenuController,
                             public virtual IKestroMenuViewEventsListener {};

/// Makes a sound as it opens and as it closes.
template <class MODEL, class LISTENER>
class KestroMenuView : public Zandor::ZandorMenuView<MODEL, LISTENER>, public virtual IKestroMenuView {
public:
    void Fields(FieldList& field) override {
        // A derived view must call this override in turn, or the genre's fields and both sounds
        // lose their binding.
        Zandor::ZandorMenuView<MODEL, LISTENER>::Fields(field);
        field("_showSound", _showSound);
        field("_hideSound", _hideSound);
    }
    void InjectDependencies(Injector& inject) override {
        Zandor::ZandorMenuView<MODEL, LISTENER>::InjectDependencies(inject);
        inject(_soundService);
    }

protected:
    // A menu that overrides PreShow or PreHide without calling these goes silent at that moment.
    void PreShow() override { PlaySound(_showSound); }
    void PreHide() override { PlaySound(_hideSound); }
    void PlaySound(const std::string& name) {
        // An empty name means no sound, so a menu can be muted through its fields.
        if (!name.empty()) _soundService->Play(name);
    }

    UI::ISoundService* _soundService{};

private:
    std::string _showSound = "sound_kestro_open_popup", _hideSound = "sound_kestro_close_popup";
};

class KestroMenuControllerRepository : public Zandor::ZandorBaseMenuControllerRepository<IKestroMenuController> {};

}  // namespace Norvane::Kestro
