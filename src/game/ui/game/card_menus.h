// The bases of the menus whose body is one card, or a list of cards.
#pragma once

#include "game/ui/game/menu_bases.h"
#include "platform/canvas/layout.h"
#include "ui_framework/widgets/widget_pool.h"

namespace Norvane::Kestro {

/// Passes every step of its life on to its card.
template <class MODEL, class LISTENER, class CARD>
class CardMenuView : public KestroMenuView<MODEL, LISTENER> {
    using Base = KestroMenuView<MODEL, LISTENER>;

public:
    void Fields(FieldList& field) override {
        Base::Fields(field);
        field("_card", _card);
    }
    void Refresh() override { _card->Refresh(); }

protected:
    void SetListenerInternal(const Ref<LISTENER>& listener) override { _card->SetListener(listener.Get()); }
    void InitializeInternal() override {
        Base::InitializeInternal();
        _card->Initialize();
    }
    void DisposeInternal() override {
        Base::DisposeInternal();
        _card->Dispose();
    }
    void SubscribeToEventsInternal() override {
        Base::SubscribeToEventsInternal();
        _card->SubscribeToEvents();
    }
    void UnSubscribeToEventsInternal() override { _card->UnSubscribeToEvents(); }
    void TickInternal(float deltaTime) override { _card->Tick(deltaTime); }

    Ref<CARD> _card;
};

/// Lets the layout groups above a list grow with its first cards, and keep that height for the rest.
class ListGrowth {
public:
    /// The unbroken line of rows and columns above the list, up to a canvas.
    void CollectGroupsAbove(const Transform& list);
    void OnCardAdded(bool fillsViewport);
    void Reset() { _stopResizing = false; }

private:
    std::vector<Ref<LinearLayoutGroup>> _groups;
    bool _stopResizing = false;
};

/// A list that grows up to a number of cards and scrolls beyond it. Its cards appear one after another.
template <class CARD, class MODEL, class LISTENER>
class CardPool : public UI::WidgetPool<CARD, MODEL, LISTENER> {
    using Base = UI::WidgetPool<CARD, MODEL, LISTENER>;

public:
    explicit CardPool(int viewportMax) : _viewportMax(viewportMax) {}
    void Fields(FieldList& field) override {
        Base::Fields(field);
        field("_showInterval", _showInterval);
        field("_viewportMax", _viewportMax);
    }

protected:
    void InitializeInternal() override {
        Base::InitializeInternal();
        _growth.CollectGroupsAbove(this->GetTransform());
    }
    void SpawnWidgetInternal(CARD& card) override {
        Base::SpawnWidgetInternal(card);
        _growth.OnCardAdded(std::ssize(this->Widgets()) >= _viewportMax);
    }
    void SpawnWidgetsInternal() override {
        _showSequence = Tween::Sequence().WithTarget(this);
        for (const Ref<CARD>& card : this->Widgets()) {
            _showSequence.AppendCallback([card] { card->PlayShowAnimation(); }).AppendInterval(_showInterval);
        }
    }
    void DespawnWidgetsInternal() override {
        _showSequence.Kill();
        _growth.Reset();
    }

private:
    float _showInterval = 0.08f;
    int _viewportMax;
    ListGrowth _growth;
    Tween _showSequence;
};

template <class MODEL, class LISTENER, class POOL>
class CardListMenuView : public KestroMenuView<MODEL, LISTENER> {
    using Base = KestroMenuView<MODEL, LISTENER>;

public:
    void Fields(FieldList& field) override {
        Base::Fields(field);
        field("_cardPool", _cardPool);
    }
    void Refresh() override { _cardPool->RefreshWidgets(); }

protected:
    void SetListenerInternal(const Ref<LISTENER>& listener) override { _cardPool->SetListener(listener.Get()); }
    void InitializeInternal() override {
        Base::InitializeInternal();
        _cardPool->Initialize();
    }
    void DisposeInternal() override {
        _cardPool->Dispose();
        Base::DisposeInternal();
    }

    Ref<POOL> _cardPool;
};

}  // namespace Norvane::Kestro
