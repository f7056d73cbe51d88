/*
 * Builds the object trees for a whole fly and for a smashed one under a given root. Each tree
 * pairs plain objects made here, which set the pivots and sizes, with a model whose named nodes
 * are then handed to them. The scene creates the objects; the returned structs only point at them,
 * so that the caller can add components.
 */
#include "game/devices/flies/fly_look.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/devices/model_look.h"

namespace Gribo::flies {
namespace {

using engine::Vector3;

/// Big enough to read from the level camera's height.
constexpr float kLookScale = 1.8f;

// Takes the scene from the parent, so the two cannot differ; position and scale are in the
// parent's space.
engine::SceneObject& Group(engine::Transform& parent, const char* name, const Vector3& position,
                           const Vector3& scale = Vector3(1.0f))
{
    engine::SceneObject& object = parent.GetObject().GetScene().CreateObject(name, &parent);
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalScale(scale);
    return object;
}

// A wing's hinge at the body's side (sign -1 left, +1 right): the wing turns round it.
engine::SceneObject& Hinge(engine::Transform& parent, const char* name, float side)
{
    return Group(parent, name, Vector3(side * 0.07f, 0.09f, -0.02f));
}

} // namespace

FlyLook MakeFlyLook(engine::Transform& root)
{
    engine::Scene& scene = root.GetObject().GetScene();
    FlyLook look;
    // Hover sits between the root and the graphics, so a drift applied to it moves the picture and
    // leaves the root, and a body on it, alone.
    look.m_hover = &scene.CreateObject("Hover", &root);
    look.m_graphics = &scene.CreateObject("Graphics", &look.m_hover->GetTransform());
    engine::Transform& t = look.m_graphics->GetTransform();
    // This scale also stretches the hinge offsets: 0.07 to the side becomes 0.07 * 1.8 = 0.126
    // under Hover.
    t.SetLocalScale(Vector3(kLookScale));
    look.m_wingLeft = &Hinge(t, "WingLeft", -1.0f);
    look.m_wingRight = &Hinge(t, "WingRight", 1.0f);
    const devices::ModelLook model = devices::AddModel(t, "fly");
    devices::TakeNode(model, "WingBladeLeft", look.m_wingLeft->GetTransform());
    devices::TakeNode(model, "WingBladeRight", look.m_wingRight->GetTransform());
    return look;
}

BrokenFlyLook MakeBrokenFlyLook(engine::Transform& root)
{
    engine::Scene& scene = root.GetObject().GetScene();
    BrokenFlyLook look;
    look.m_root = &scene.CreateObject("Broken", &root);
    engine::Transform& t = look.m_root->GetTransform();
    t.SetLocalScale(Vector3(kLookScale));
    // The loose parts' poses size their colliders: the model's pieces follow them.
    engine::SceneObject& rear = Group(t, "Rear", Vector3(0.0f, 0.0f, -0.08f), Vector3(0.16f, 0.13f, 0.18f));
    engine::SceneObject& head = Group(t, "Head", Vector3(0.0f, 0.02f, 0.12f));
    look.m_wingLeft = &Hinge(t, "WingLeft", -1.0f);
    look.m_wingRight = &Hinge(t, "WingRight", 1.0f);
    const devices::ModelLook model = devices::AddModel(t, "fly_broken");
    devices::TakeNode(model, "RearPiece", rear.GetTransform());
    devices::TakeNode(model, "HeadPiece", head.GetTransform());
    devices::TakeNode(model, "WingPieceLeft", look.m_wingLeft->GetTransform());
    devices::TakeNode(model, "WingPieceRight", look.m_wingRight->GetTransform());
    // The wings are in this list as well as in their own fields, so a loop over the parts covers
    // them too.
    look.m_parts = {&rear, &head, look.m_wingLeft, look.m_wingRight};
    return look;
}

} // namespace Gribo::flies
