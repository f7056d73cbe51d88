/*
 * Fills the engine with the game's content by calling one registration function after another. The
 * calls come in three kinds: those for the sandbox, the levels and the map scene take the engine
 * itself, those for the boot, main UI, characters and models scenes take its scene registry, and
 * the method registrations take no argument.
 */
#include "game/game_registration.h"

#include "engine/core/engine.h"
#include "game/devices/canon/canon_methods.h"
#include "game/devices/drones/drone_methods.h"
#include "game/devices/flies/fly_prefabs.h"
#include "game/devices/gears/gear_prefabs.h"
#include "game/devices/opponents/opponent_prefabs.h"
#include "game/devices/switches/switches_methods.h"
#include "game/devices/teleporters/teleporters_methods.h"
#include "game/feel/feel_methods.h"
#include "game/flow/flow_methods.h"
#include "game/level/level_methods.h"
#include "game/levels/level_registration.h"
#include "game/map/map_methods.h"
#include "game/menus/menu_methods.h"
#include "game/player/player_methods.h"
#include "game/scenes/boot_scene.h"
#include "game/scenes/characters_scene.h"
#include "game/scenes/main_ui_scene.h"
#include "game/scenes/map_scene.h"
#include "game/scenes/models_scene.h"
#include "game/scenes/sandbox_scene.h"

namespace Gribo {

void RegisterGame(engine::Engine& engine)
{
    RegisterSandboxScene(engine);
    // Delayed calls, such as the Invoke of "ShowBtnPlay" in UIBootFunctions, pass a method's name
    // as a string, so these names have to be registered before such a call comes due.
    RegisterFlowMethods();
    RegisterMenuMethods();
    RegisterPlayerMethods();
    RegisterFeelMethods();
    RegisterLevelMethods();
    RegisterDroneMethods();
    RegisterCanonMethods();
    RegisterMapMethods();
    RegisterSwitchesMethods();
    RegisterTeleportersMethods();
    RegisterGearMethods();
    RegisterOpponentMethods();
    RegisterFlyMethods();
    RegisterBootScene(engine.GetSceneRegistry());
    RegisterMainUIScene(engine.GetSceneRegistry());
    RegisterCharactersScene(engine.GetSceneRegistry());
    RegisterModelsScene(engine.GetSceneRegistry());
    RegisterLevels(engine);
    RegisterMapScene(engine);
}

} // namespace Gribo
