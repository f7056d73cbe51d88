/*
 * Builds the visible side of one teleporter under a parent transform and hands its pieces to
 * BuildTeleporter, which wires them into the behaviour's settings.
 */
#include "game/devices/teleporters/teleporter_looks.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/renderer.h"
#include "game/devices/model_look.h"

namespace Gribo::devices {

TeleporterLook MakeTeleporterLook(engine::Transform& parent)
{
    TeleporterLook look;
    const ModelLook model = AddModel(parent, "teleporter");
    // A model without a Core leaves m_renderer null, so callers must test it before use.
    if (engine::SceneObject* core = model.Find("Core"))
    {
        look.m_renderer = core->GetComponent<engine::MeshRenderer>();
    }
    look.m_materialOk = engine::MakeUnlitMaterial("TeleporterOk", engine::Color(0.55f, 0.85f, 1.0f, 1.0f));
    engine::SceneObject& arrival = parent.GetObject().GetScene().CreateObject("Arrival", &parent);
    arrival.GetTransform().SetLocalPosition(engine::Vector3(0.0f, kArrivalHeight, 0.0f));
    look.m_arrival = &arrival;
    return look;
}

} // namespace Gribo::devices
