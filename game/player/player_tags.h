// The tags and the physics layer the player behaviours filter contacts with. Prefabs and scene
// builders take the same constants, so a base, a respawn point or a boundary is recognised.
#pragma once

namespace Gribo {

/// Touch collider of every transformation base.
inline constexpr const char* kBaseTag = "Base";
/// Trigger collider of every respawn point.
inline constexpr const char* kRespawnTag = "Respawn";
/// Every wall of the level box, the ceiling included.
inline constexpr const char* kWorldBoundariesTag = "WorldBoundaries";
/// Name of the ceiling's scene object among the world boundaries.
inline constexpr const char* kCeilingObjectName = "Ceiling";
/// Layer of the camera stoppers' trigger volumes, and the number the game gives it.
inline constexpr const char* kCameraStopperLayerName = "CameraStopper";
inline constexpr int kCameraStopperLayer = 9;

} // namespace Gribo
