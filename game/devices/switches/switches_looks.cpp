#include "game/devices/switches/switches_looks.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/renderer.h"
#include "game/devices/model_look.h"
#include "game/scenes/ui_kit.h"

namespace Gribo::devices {
namespace {

using engine::Vector3;
namespace palette = ui::palette;

} // namespace

SwitchLook MakeSwitchLook(engine::Transform& parent)
{
    SwitchLook look;
    const ModelLook model = AddModel(parent, "switch");
    // The controller animates the device's own "Head"; the model's head rides in it.
    engine::SceneObject& head = parent.GetObject().GetScene().CreateObject("Head", &parent);
    look.m_head = &head;
    TakeNode(model, "Head", head.GetTransform());
    if (engine::SceneObject* cap = model.Find("Cap"))
    {
        look.m_cap = cap->GetComponent<engine::MeshRenderer>();
    }
    look.m_materialOn = engine::MakeLitMaterial("SwitchOn", palette::kGo, 0.8f);
    look.m_materialOff = engine::MakeLitMaterial("SwitchOff", palette::kDanger, 0.6f);
    if (look.m_cap != nullptr)
    {
        look.m_cap->SetSharedMaterial(look.m_materialOn);
    }
    return look;
}

void MakeGateLook(engine::Transform& parent, const Vector3& size)
{
    const ModelLook model = AddModel(parent, "gate");
    // Made 1 m each way: the block stretches to the gate, the stripe keeps its height under the top.
    if (engine::SceneObject* block = model.Find("Block"))
    {
        block->GetTransform().SetLocalPosition(Vector3(0.0f, size.y * 0.5f, 0.0f));
        block->GetTransform().SetLocalScale(size);
    }
    if (engine::SceneObject* stripe = model.Find("Stripe"))
    {
        stripe->GetTransform().SetLocalPosition(Vector3(0.0f, size.y - 0.12f, 0.0f));
        stripe->GetTransform().SetLocalScale(Vector3(size.x, 1.0f, size.z));
    }
}

} // namespace Gribo::devices
