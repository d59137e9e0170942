/*
 * Puts a video widget into a menu view and passes it the view's model, listener, refresh,
 * initialisation and disposal. MODEL has to offer VideoWidgetModel(), and LISTENER must convert to
 * what the widget takes as its listener. The widget is used unchecked, so it must be assigned.
 */
#pragma once

#include "game/ui/genre/menu_bases.h"
#include "game/ui/genre/video_widget.h"

namespace Norvane::Zandor {

class IVideoMenuViewEventsListener : public virtual IZandorMenuViewEventsListener,
                                     public UI::IVideoWidgetEventsListener {};

/// A menu view with a watch button, whose face is worked out only when the view refreshes.
template <class MODEL, class LISTENER>
class VideoMenuView : public ZandorMenuView<MODEL, LISTENER> {
    using Base = ZandorMenuView<MODEL, LISTENER>;

public:
    void Fields(FieldList& field) override {
        Base::Fields(field);
        field("_videoWidget", _videoWidget);
    }
    void Refresh() override { _videoWidget->Refresh(); }

protected:
    void SetModelInternal(const std::shared_ptr<MODEL>& model) override {
        // A null model is passed on as null data instead of being dereferenced.
        _videoWidget->SetData(model ? model->VideoWidgetModel() : nullptr);
    }
    void SetListenerInternal(const Ref<LISTENER>& listener) override { _videoWidget->SetListener(listener.Get()); }
    void InitializeInternal() override {
        Base::InitializeInternal();
        _videoWidget->Initialize();
    }
    void DisposeInternal() override {
        Base::DisposeInternal();
        _videoWidget->Dispose();
    }

private:
    Ref<ZandorVideoWidget> _videoWidget;
};

}  // namespace Norvane::Zandor
