// A scrolling column of any length that has objects only for the cells in view.
#pragma once

#include "platform/canvas/controls.h"

namespace Norvane::Engine {

class RecyclingList;

/// What a component needs to be a cell of a `RecyclingList`.
class ListCell {
public:
    virtual ~ListCell() = default;
    SceneObject& CellObject() const { return dynamic_cast<const Component&>(*this).GetObject(); }

    /// A cell is only reused in place of one with the same identifier.
    std::string cellIdentifier;
    int cellIndex = 0, dataIndex = 0;
    /// False while it waits to be reused.
    bool active = false;
};

class IRecyclingListDelegate {
public:
    virtual ~IRecyclingListDelegate() = default;
    virtual int GetNumberOfCells() const = 0;
    virtual float GetCellViewSize(int dataIndex) const = 0;
    /// Takes a cell with `RecyclingList::GetCellView` and fills it.
    virtual ListCell& GetCellView(RecyclingList& list, int dataIndex) = 0;
};

/// Places its delegate's cells, from the top down, in the content of the `ScrollView` on its object.
class RecyclingList : public Component {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override { inject(_container); }

    void SetDelegate(Ref<IRecyclingListDelegate> delegate) { _delegate = std::move(delegate); }
    /// Asks for the number and the sizes again, and refills the cells. It stays where it is, if it can.
    void ReloadData();
    /// A waiting cell of the template's kind, or a new copy of it.
    template <std::derived_from<ListCell> T>
    T& GetCellView(const T& cellTemplate) {
        return dynamic_cast<T&>(Provide(cellTemplate));
    }

private:
    void LateUpdate() override { ShowCellsInView(); }
    void ShowCellsInView();
    ListCell& Provide(const ListCell& cellTemplate);
    void Place(ListCell& cell, int index);
    static void Recycle(ListCell& cell);
    ScrollView& Scroll() const { return GetObject().RequireComponent<ScrollView>(); }

    float _spacing = 0, _padding = 0;
    Container* _container{};
    Ref<IRecyclingListDelegate> _delegate;
    /// From the top of the content down to where each cell begins, and then to where another would.
    std::vector<float> _offsets{0};
    std::vector<Ref<ListCell>> _cells;
};

}  // namespace Norvane::Engine
