// The names of the 32 layers. Layers 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water"
// and 5 "UI" are built in; the game names the others (3, 6, 7 and 8..31) at start-up. Only the
// numbers reach the simulation: names are for content files and logs.
#pragma once

#include "engine/physics/physics_types.h"

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerNames
{
public:
    static constexpr int kLayerCount = 32;

    LayerNames();

    /// The layer with that name, or -1.
    int NameToLayer(std::string_view name) const;
    /// The layer's name; empty for an unnamed layer or a number outside 0..31.
    const std::string& LayerToName(int layer) const;
    /// Names a layer that is not built in; false (and a log line) otherwise.
    bool SetLayerName(int layer, std::string name);
    /// The mask of the named layers; unknown names add nothing and are logged.
    LayerMask GetMask(std::initializer_list<std::string_view> names) const;

private:
    std::array<std::string, kLayerCount> _names;
};

} // namespace engine
