#include "game/devices/puzzle/puzzle_looks.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/devices/model_look.h"

#include <array>

namespace Gribo::devices {

TileLook MakeTileLook(engine::Transform& parent, int32_t correctAngle)
{
    TileLook look;
    const ModelLook model = AddModel(parent, "puzzle_tile");
    // The notches on the sides the arrow must point to stay: Up, Right, Bottom, Left.
    static constexpr std::array<const char*, 4> kNotches = {"Notch_Up", "Notch_Right", "Notch_Bottom",
                                                            "Notch_Left"};
    for (size_t i = 0; i < kNotches.size(); ++i)
    {
        engine::SceneObject* notch = model.Find(kNotches[i]);
        if (notch != nullptr && (correctAngle & (1 << i)) == 0)
        {
            notch->SetActive(false);
        }
    }
    // The part the tile turns is the device's own, so it turns whatever the model holds.
    engine::SceneObject& arrow = parent.GetObject().GetScene().CreateObject("Arrow", &parent);
    look.m_graphics = &arrow;
    TakeNode(model, "Arrow", arrow.GetTransform());
    return look;
}

} // namespace Gribo::devices
