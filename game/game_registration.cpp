#include "game/game_registration.h"

#include "engine/core/engine.h"
#include "game/flow/flow_methods.h"
#include "game/level/level_methods.h"
#include "game/levels/level_registration.h"
#include "game/menus/menu_methods.h"
#include "game/player/player_methods.h"
#include "game/scenes/boot_scene.h"
#include "game/scenes/main_ui_scene.h"
#include "game/scenes/models_scene.h"
#include "game/scenes/placeholder_scenes.h"
#include "game/scenes/sandbox_scene.h"

namespace Gribo {

void RegisterGame(engine::Engine& engine)
{
    RegisterSandboxScene(engine);
    RegisterFlowMethods();
    RegisterMenuMethods();
    RegisterPlayerMethods();
    RegisterLevelMethods();
    RegisterBootScene(engine.GetSceneRegistry());
    RegisterMainUIScene(engine.GetSceneRegistry());
    RegisterPlaceholderScenes(engine.GetSceneRegistry());
    RegisterModelsScene(engine.GetSceneRegistry());
    RegisterLevels(engine);
}

} // namespace Gribo
