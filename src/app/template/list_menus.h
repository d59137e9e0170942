// The sample menus that are built round a recycling list: the player's buildings, and the levels.
#pragma once

#include "kernel/boot/kernel.h"
#include "legacy/buildings/building_system.h"
#include "legacy/buildings/buildings_events_dispatcher.h"
#include "legacy/sample_menus.h"
#include "legacy/warehouses/warehouses.h"
#include "platform/canvas/label.h"
#include "platform/canvas/recycling_list.h"

namespace Norvane::Core {

/// Its "icons" give the picture of each building template. Content wires its button to "OnSelected".
class BuildingCellView : public Component, public ListCell {
public:
    using Callback = std::function<void(const std::shared_ptr<Building>&)>;

    void Fields(FieldList& field) override;
    void Methods(MethodList& method) override;

    void SetData(std::shared_ptr<Building> building, Callback callback);

private:
    Ref<Label> _text;
    Ref<Image> _icon;
    OrderedMap<std::string, std::shared_ptr<Sprite>> _icons;
    std::shared_ptr<Building> _building;
    Callback _callback;
};

/// Tries every operation of the building system; `Methods` names those for its buttons. While it is shown, it also
/// finishes the constructions whose time is up.
class CityBuildingMenu : public SampleMenu, public IRecyclingListDelegate {
public:
    void Fields(FieldList& field) override;
    void Methods(MethodList& method) override;
    void InjectDependencies(Injector& inject) override;

    int GetNumberOfCells() const override { return static_cast<int>(_buildingSystem->buildings.size()); }
    float GetCellViewSize(int) const override { return 200; }
    ListCell& GetCellView(RecyclingList& list, int dataIndex) override;

protected:
    void InitializeInternal() override;

private:
    void Update() override;
    void Create(int (BuildingSystem::*create)(const std::string&, const std::string&, bool));
    void Cancel(const Building& building);
    void Collect(const Building& building);
    void Select(const std::shared_ptr<Building>& building);
    /// True for a success.
    bool ShowResult(int code);
    void RefreshStats();
    void RefreshTimeLeft();
    void RefreshResources();

    Ref<RecyclingList> _scroller;
    Ref<BuildingCellView> _cellTemplate;
    Ref<Dropdown> _templateIdDropdown;
    Ref<Label> _timeLeftLabel, _statsLabel, _resultLabel, _resourcesLabel;
    BuildingSystem* _buildingSystem{};
    /// Announces new and finished buildings once the menu runs; a scene may go without it.
    BuildingsEventsDispatcher* _eventsDispatcher{};
    IMessageBus* _messageBus{};
    /// The dispatcher may finish a construction before this menu does.
    Connection _finishedBuildings;
    IGameStaticModel* _gameStaticModel{};
    Ref<UserController> _userController;
    std::shared_ptr<Building> _selectedBuilding;
};

/// Content wires its button to "OnSelected", which enters the level scene.
class LevelCellView : public View<LevelData>, public ListCell {
public:
    static constexpr int kLevelSceneId = 2;

    void Fields(FieldList& field) override;
    void Methods(MethodList& method) override;
    void InjectDependencies(Injector& inject) override { inject(_kernel); }

protected:
    void Show(const std::shared_ptr<LevelData>& model) override { _text->SetText(Require(model).text); }

private:
    Ref<Label> _text;
    Ref<Kernel> _kernel;
};

class LevelMenu : public SampleMenu, public IRecyclingListDelegate {
public:
    static constexpr int kLevelCount = 1000;

    void Fields(FieldList& field) override;

    int GetNumberOfCells() const override { return static_cast<int>(_dataList.size()); }
    float GetCellViewSize(int) const override { return 100; }
    ListCell& GetCellView(RecyclingList& list, int dataIndex) override;

protected:
    void InitializeInternal() override;

private:
    Ref<RecyclingList> _scroller;
    Ref<LevelCellView> _cellTemplate;
    std::vector<std::shared_ptr<LevelData>> _dataList;
};

}  // namespace Norvane::Core
