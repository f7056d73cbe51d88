// The reference part of the level format's documentation (docs/levels.md), made from the
// registry: the map's properties, the tiles' properties and every prefab class with its
// properties' types, defaults and ranges. A test keeps the shipped document equal to it.
#pragma once

#include <string>

namespace Gribo {

class PrefabRegistry;

inline constexpr const char* kReferenceBegin = "<!-- level reference: generated, do not edit -->";
inline constexpr const char* kReferenceEnd = "<!-- end of level reference -->";

/// Markdown, from kReferenceBegin to kReferenceEnd inclusive, ending with a newline.
std::string LevelReferenceMarkdown(const PrefabRegistry& registry);

} // namespace Gribo
