#pragma once

#include "platform/di/layers.h"
#include "platform/engine.h"

namespace Norvane::Zandor {

class ZandorUISystem;
class ZandorMenuControllerRepository;

/// The genre's UI system, its event sink and its world-to-screen service.
struct ZandorUIDomainInstaller {
    static void Install(Container& container, ZandorUISystem& uiSystem);
};
/// The header, input, sound and menu services of the genre's menus.
struct ZandorUIServicesInstaller {
    static void Install(Container& container, ZandorMenuControllerRepository& repository);
};
using ZandorUIUseCasesInstaller = BindsNothing;

/// What a scene that runs the genre's UI holds: its UI system and its menus.
class ZandorUIModuleInstaller : public Component, public IInstaller {
public:
    void Fields(FieldList& field) override;
    void InstallBindings(Container& container) override { Install(container, *_uiSystem, *_repository); }
    static void Install(Container& container, ZandorUISystem& uiSystem, ZandorMenuControllerRepository& repository);

private:
    Ref<ZandorUISystem> _uiSystem;
    Ref<ZandorMenuControllerRepository> _repository;
};

}  // namespace Norvane::Zandor

namespace Norvane::Kestro {

class KestroUISystem;
class KestroMenuControllerRepository;

/// The game's UI system, the value cache, the popup queue and the world-to-screen service.
struct KestroUIDomainInstaller {
    static void Install(Container& container, KestroUISystem& uiSystem);
};
/// The services of the game's menus and widgets, and the one listener of gameplay events.
struct KestroUIServicesInstaller {
    static void Install(Container& container, KestroMenuControllerRepository& repository);
};

/// What the game scene holds: its UI system and its menus. The genre's interfaces that the game keeps or replaces are
/// bound here too, so a scene holds this or the genre's installer, never both.
class KestroUIModuleInstaller : public Component, public IInstaller {
public:
    void Fields(FieldList& field) override;
    void InstallBindings(Container& container) override { Install(container, *_uiSystem, *_repository); }
    static void Install(Container& container, KestroUISystem& uiSystem, KestroMenuControllerRepository& repository);

private:
    Ref<KestroUISystem> _uiSystem;
    Ref<KestroMenuControllerRepository> _repository;
};

/// The components of both UI layers, with their scene installers.
void RegisterGameUITypes(TypeRegistry& types);

}  // namespace Norvane::Kestro
