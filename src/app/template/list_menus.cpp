/*
 * Runs two menus built on recycling lists: one that operates on buildings and one that lists
 * levels. Each menu is the delegate of its list and fills a cell whenever the list asks for one.
 * In the building menu, a pressed cell sets the selected building, and most operations act on that
 * selection. Their result codes pass through `ShowResult`, which also refreshes the labels. Every
 * update finishes completed builds and rewrites the time and resource labels, so those follow the
 * game without any press.
 */
#include "app/template/list_menus.h"

#include "platform/text/strings.h"
#include "server_client/model/game_static_model.h"

namespace Norvane::Core {
namespace {

constexpr const char* kNoSelection = "NO BUILDING SELECTED";

}  // namespace

void BuildingCellView::Fields(FieldList& field) {
    field("cellIdentifier", cellIdentifier);
    field("text", _text);
    field("icon", _icon);
    field("icons", _icons);
}

void BuildingCellView::Methods(MethodList& method) {
    method("OnSelected", [this] {
        // A cell that has not been given data yet has no callback.
        if (_callback) _callback(_building);
    });
}

// Cells are reused for other buildings, so every value must be set again here. The building must
// not be null; the icon may be absent, but the label may not.
void BuildingCellView::SetData(std::shared_ptr<Building> building, Callback callback) {
    _building = std::move(building);
    _callback = std::move(callback);
    _text->SetText("Building " + _building->Id());
    if (_icon) _icon->SetSprite(_icons.Get(_building->TemplateId()));
}

void CityBuildingMenu::Fields(FieldList& field) {
    Menu::Fields(field);
    field("scroller", _scroller);
    field("cellTemplate", _cellTemplate);
    field("templateIdDropdown", _templateIdDropdown);
    field("timeLeftLabel", _timeLeftLabel);
    field("statsLabel", _statsLabel);
    field("resultLabel", _resultLabel);
    field("resourcesLabel", _resourcesLabel);
}

void CityBuildingMenu::Methods(MethodList& method) {
    // Wraps an operation so that it runs on the selected building, or reports an error when there
    // is none. The inner function outlives this call, so it captures `operate` by value and leaves
    // out `method`, which is used only while registering.
    const auto onSelected = [this, &method](std::string_view name, std::function<void(const Building&)> operate) {
        method(name, [this, operate] {
            // This copy keeps the building alive while the operation runs: `Cancel` may clear the
            // selection and still holds a reference to the building.
            const std::shared_ptr<Building> building = _selectedBuilding;
            building ? operate(*building) : _resultLabel->SetText(fmt::format("ERROR: {}", kNoSelection));
        });
    };
    method("Create", [this] { Create(&BuildingSystem::Create); });
    method("CreateInstantly", [this] { Create(&BuildingSystem::CreateInstantly); });
    onSelected("Build", [this](const Building& it) { ShowResult(_buildingSystem->Build(it.Id(), it.Level(), true)); });
    onSelected("BuildInstantly",
               [this](const Building& it) { ShowResult(_buildingSystem->BuildInstantly(it.Id(), it.Level(), true)); });
    onSelected("Cancel", [this](const Building& it) { Cancel(it); });
    onSelected("FinishInstantly",
               [this](const Building& it) { ShowResult(_buildingSystem->FinishBuildInstantly(it.Id(), true)); });
    onSelected("CollectResources", [this](const Building& it) { Collect(it); });
    onSelected("BoostProduction",
               [this](const Building& it) { ShowResult(_buildingSystem->BoostProduction(it.Id())); });
}

void CityBuildingMenu::InjectDependencies(Injector& inject) {
    Menu::InjectDependencies(inject);
    inject(_buildingSystem, _gameStaticModel, _userController);
    // The menu also works without these two, so each is checked for null before use.
    inject.Optional(_eventsDispatcher, _messageBus);
}

void CityBuildingMenu::InitializeInternal() {
    // The delegate has to be in place before `ReloadData`, as it supplies the cells.
    _scroller->SetDelegate(this);
    _buildingSystem->Init();
    if (_eventsDispatcher) _eventsDispatcher->Enable();
    if (_messageBus) {
        _finishedBuildings = _messageBus->Connect<BuildingFinishedEvent>(Guarded(this, [this](const auto&) {
            RefreshStats();
            RefreshResources();
        }));
    }
    _templateIdDropdown->SetOptions(_gameStaticModel->Buildings());
    _scroller->ReloadData();
    _timeLeftLabel->SetText("");
    _resultLabel->SetText("");
    // Also writes the stats label, which would otherwise stay unset until the first selection.
    Select(nullptr);
    RefreshResources();
}

void CityBuildingMenu::Update() {
    // Updates may come before the menu has been initialised, when the building system is not yet
    // set up.
    if (!IsInitialized()) return;
    _buildingSystem->UpdateTime();
    // Loops over a copy, so that finishing a build may change the system's list without disturbing
    // the loop.
    for (const std::shared_ptr<Building>& building : std::vector(_buildingSystem->buildings)) {
        if (building->IsBuilding() && _buildingSystem->CheckBuildCompletion(building->Id())) {
            // The outcome replaces whatever the result label said about the player's last
            // operation.
            ShowResult(_buildingSystem->FinishBuild(building->Id(), true));
        } else if (building->IsBoosted()) {
            _buildingSystem->UpdateBoostState(building->Id());
        }
    }
    RefreshTimeLeft();
    // What is collected, and the workers, change only with the server's reply.
    RefreshResources();
}

ListCell& CityBuildingMenu::GetCellView(RecyclingList& list, int dataIndex) {
    BuildingCellView& cell = list.GetCellView(*_cellTemplate);
    cell.GetObject().SetName(fmt::format("Cell {}", dataIndex));
    // `at` throws for an index outside the list, so the list must be reloaded whenever the number
    // of buildings changes, as `Create` and `Cancel` do.
    cell.SetData(_buildingSystem->buildings.at(dataIndex),
                 Guarded(this, [this](const std::shared_ptr<Building>& building) { Select(building); }));
    return cell;
}

// Takes the operation as a member pointer, so the normal and the instant creation share one path.
// The id is made from the chosen template just before the call. A failure shows its code and
// leaves the list alone.
void CityBuildingMenu::Create(int (BuildingSystem::*create)(const std::string&, const std::string&, bool)) {
    const std::string templateId = _templateIdDropdown->SelectedOption();
    if (ShowResult((_buildingSystem->*create)(_buildingSystem->GetNewBuildingId(templateId), templateId, true))) {
        _scroller->ReloadData();
    }
}

void CityBuildingMenu::Cancel(const Building& building) {
    // The level is read after the cancel has succeeded. At level 0 or above, only an upgrade was
    // cancelled, and the building stays selected. Below 0 the selection is dropped and the list is
    // reloaded.
    if (!ShowResult(_buildingSystem->CancelBuild(building.Id())) || building.Level() >= 0) return;
    Select(nullptr);
    _scroller->ReloadData();
}

void CityBuildingMenu::Collect(const Building& building) {
    // This returns an amount and not a result code, so it must not go through `ShowResult`, which
    // would read the amount as an error.
    const int amount = _buildingSystem->CollectResources(building.Id());
    _resultLabel->SetText(fmt::format("SUCCESS, resources collected: {}, resource id: {}", amount,
                                      building.GetResourceProduced(building.Level())));
}

// Null clears the selection. The time label is not written here; the next `Update` does that.
void CityBuildingMenu::Select(const std::shared_ptr<Building>& building) {
    _selectedBuilding = building;
    RefreshStats();
}

// The labels are refreshed on failure too. The return value lets callers reload the list only
// after a success.
bool CityBuildingMenu::ShowResult(int code) {
    const bool success = code == ErrorCodes::BuildingsNone;
    _resultLabel->SetText(success ? "SUCCESS" : fmt::format("ERROR: {}", code));
    RefreshStats();
    RefreshResources();
    return success;
}

void CityBuildingMenu::RefreshStats() {
    const Building* it = _selectedBuilding.get();
    _statsLabel->SetText(it ? fmt::format("{}, template: {}, level: {}", it->Id(), it->TemplateId(), it->Level())
                            : kNoSelection);
}

void CityBuildingMenu::RefreshTimeLeft() {
    const Building* it = _selectedBuilding.get();
    if (!it) return _timeLeftLabel->SetText(kNoSelection);
    // A build leads to the next level, so a building at level 2 asks for the time left to level 3.
    // One that is not building, or not boosted, shows 0 without asking the system.
    const int build = it->IsBuilding() ? _buildingSystem->CalculateBuildRemainingTime(it->Id(), it->Level() + 1) : 0;
    const int boost = it->IsBoosted() ? _buildingSystem->CalculateRemainingBoostTime(it->Id()) : 0;
    _timeLeftLabel->SetText(fmt::format("BUILD TIME LEFT: {}s, BOOST TIME LEFT: {}s", build, boost));
}

// Lists the resources in the static model's order, pairing each name with the user's amount for
// its id, as in "a: 50, b: 20". No resources give an empty label.
void CityBuildingMenu::RefreshResources() {
    std::vector<std::string> entries;
    for (const auto& resource : _gameStaticModel->GetResourcesArray()) {
        entries.push_back(fmt::format("{}: {}", resource->resource, _userController->GetResourceAmount(resource->id)));
    }
    _resourcesLabel->SetText(Join(entries, ", "));
}

void LevelCellView::Fields(FieldList& field) {
    field("cellIdentifier", cellIdentifier);
    field("text", _text);
}

void LevelCellView::Methods(MethodList& method) {
    method("OnSelected", [this] { _kernel->EnterScene(kLevelSceneId); });
}

void LevelMenu::Fields(FieldList& field) {
    Menu::Fields(field);
    field("scroller", _scroller);
    field("cellTemplate", _cellTemplate);
}

void LevelMenu::InitializeInternal() {
    // Counting up to the limit means that a second initialisation adds no duplicates. The text
    // uses the size before the push, so the levels are numbered from 0.
    while (std::ssize(_dataList) < kLevelCount) {
        const auto level = std::make_shared<LevelData>();
        level->text = fmt::format("Level {}", _dataList.size());
        _dataList.push_back(level);
    }
    _scroller->SetDelegate(this);
    _scroller->ReloadData();
}

ListCell& LevelMenu::GetCellView(RecyclingList& list, int dataIndex) {
    LevelCellView& cell = list.GetCellView(*_cellTemplate);
    // Must come before the next line, which names the object from the model that this sets.
    cell.UpdateView(_dataList.at(dataIndex));
    cell.GetObject().SetName(cell.Model()->text);
    return cell;
}

}  // namespace Norvane::Core
