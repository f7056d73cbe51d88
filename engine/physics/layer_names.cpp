/*
 * Keeps a fixed table of names indexed by layer number and answers lookups both ways. The
 * constructor fills the built-in entries, SetLayerName fills the others, and GetMask turns names
 * into bits through NameToLayer. An empty string marks an unnamed layer.
 */
#include "engine/physics/layer_names.h"

#include "engine/core/log.h"

namespace engine {
namespace {

// Must list the numbers the constructor names, or a built-in name could be replaced.
bool IsBuiltIn(int layer)
{
    return layer == 0 || layer == 1 || layer == 2 || layer == 4 || layer == 5;
}

} // namespace

LayerNames::LayerNames()
{
    _names[0] = "Default";
    _names[1] = "TransparentFX";
    _names[2] = "Ignore Raycast";
    _names[4] = "Water";
    _names[5] = "UI";
}

int LayerNames::NameToLayer(std::string_view name) const
{
    // Unnamed layers hold empty strings, so without this check an empty name would match layer 3
    // of a fresh table.
    if (name.empty())
    {
        return -1;
    }
    for (int layer = 0; layer < kLayerCount; ++layer)
    {
        if (_names[layer] == name)
        {
            return layer;
        }
    }
    return -1;
}

const std::string& LayerNames::LayerToName(int layer) const
{
    // Static, so the returned reference outlives the call.
    static const std::string kNone;
    return layer >= 0 && layer < kLayerCount ? _names[layer] : kNone;
}

bool LayerNames::SetLayerName(int layer, std::string name)
{
    if (layer < 0 || layer >= kLayerCount || IsBuiltIn(layer))
    {
        LogError("physics", name, "layer %d cannot be named: only layers 3, 6, 7 and 8 to 31 can", layer);
        return false;
    }
    const int existing = NameToLayer(name);
    // Giving a layer its own name again passes; an empty name finds -1 and so clears the layer.
    if (existing >= 0 && existing != layer)
    {
        LogError("physics", name, "the name already belongs to layer %d; layer %d stays as it was", existing,
                 layer);
        return false;
    }
    _names[layer] = std::move(name);
    return true;
}

LayerMask LayerNames::GetMask(std::initializer_list<std::string_view> names) const
{
    LayerMask mask;
    for (std::string_view name : names)
    {
        const int layer = NameToLayer(name);
        if (layer < 0)
        {
            LogWarning("physics", name, "no layer has this name; it adds nothing to the mask");
            continue;
        }
        mask = mask | LayerMask::Of(layer);
    }
    return mask;
}

} // namespace engine
