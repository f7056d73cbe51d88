// "Characters": the characters gallery, one page per character of content/texts/characters.json,
// each with its model, icon, sky and reflection, run by a CharactersManager.
#pragma once

namespace engine {
class SceneRegistry;
} // namespace engine

namespace Gribo {

void RegisterCharactersScene(engine::SceneRegistry& registry);

} // namespace Gribo
