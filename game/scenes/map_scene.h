// "Map": the world map built from content/map.tmj. The file is read once at start; each visit
// builds the ground, an island for every level of the catalogue that has a place on the map (shown
// only once the player has discovered it), the paths, the scenery, the dragged camera, the reveal
// effect and the home button, and the MapManager that runs them.
#pragma once

namespace engine {
class Engine;
class Scene;
} // namespace engine

namespace Gribo {

struct MapFile;

void RegisterMapScene(engine::Engine& engine);
/// Builds the map of that file into the scene (tests build their own small maps).
void BuildMapScene(engine::Scene& scene, const MapFile& file);

} // namespace Gribo
