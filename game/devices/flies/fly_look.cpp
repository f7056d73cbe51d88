#include "game/devices/flies/fly_look.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/renderer.h"
#include "game/scenes/ui_kit.h"

namespace Gribo::flies {
namespace {

using engine::Color;
using engine::Vector3;

/// Big enough to read from the level camera's height.
constexpr float kLookScale = 1.8f;

struct Materials
{
    engine::MaterialPtr m_body =
        engine::MakeLitMaterial("FlyBody", Color(0.16f, 0.2f, 0.3f, 1.0f), 0.8f, 0.3f);
    engine::MaterialPtr m_eye = engine::MakeLitMaterial("FlyEye", ui::palette::kPink, 0.9f);
    engine::MaterialPtr m_wing = engine::MakeUnlitMaterial("FlyWing", Color(0.85f, 0.92f, 1.0f, 1.0f));
};

engine::SceneObject& Part(engine::Transform& parent, const char* name, engine::MeshPtr mesh,
                          engine::MaterialPtr material, const Vector3& position,
                          const Vector3& scale = Vector3(1.0f))
{
    engine::SceneObject& object = parent.GetObject().GetScene().CreateObject(name, &parent);
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalScale(scale);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(std::move(mesh));
    renderer.SetSharedMaterial(std::move(material));
    return object;
}

// A wing hinged at the body's side: the blade reaches out along x (sign -1 left, +1 right).
engine::SceneObject& Wing(engine::Transform& parent, const char* name, float side, const Materials& m)
{
    engine::SceneObject& hinge = parent.GetObject().GetScene().CreateObject(name, &parent);
    hinge.GetTransform().SetLocalPosition(Vector3(side * 0.07f, 0.09f, -0.02f));
    Part(hinge.GetTransform(), "Blade", engine::MakeSphere(0.5f, 12, 6), m.m_wing,
         Vector3(side * 0.13f, 0.0f, -0.03f), Vector3(0.26f, 0.02f, 0.12f));
    return hinge;
}

} // namespace

FlyLook MakeFlyLook(engine::Transform& root)
{
    const Materials m;
    engine::Scene& scene = root.GetObject().GetScene();
    FlyLook look;
    look.m_hover = &scene.CreateObject("Hover", &root);
    look.m_graphics = &scene.CreateObject("Graphics", &look.m_hover->GetTransform());
    engine::Transform& t = look.m_graphics->GetTransform();
    t.SetLocalScale(Vector3(kLookScale));
    Part(t, "Body", engine::MakeSphere(0.5f, 20, 10), m.m_body, Vector3(0.0f, 0.0f, -0.04f),
         Vector3(0.2f, 0.16f, 0.3f));
    Part(t, "Head", engine::MakeSphere(0.08f, 16, 8), m.m_body, Vector3(0.0f, 0.02f, 0.14f));
    Part(t, "EyeLeft", engine::MakeSphere(0.05f, 12, 6), m.m_eye, Vector3(-0.05f, 0.05f, 0.17f));
    Part(t, "EyeRight", engine::MakeSphere(0.05f, 12, 6), m.m_eye, Vector3(0.05f, 0.05f, 0.17f));
    look.m_wingLeft = &Wing(t, "WingLeft", -1.0f, m);
    look.m_wingRight = &Wing(t, "WingRight", 1.0f, m);
    return look;
}

BrokenFlyLook MakeBrokenFlyLook(engine::Transform& root)
{
    const Materials m;
    engine::Scene& scene = root.GetObject().GetScene();
    BrokenFlyLook look;
    look.m_root = &scene.CreateObject("Broken", &root);
    engine::Transform& t = look.m_root->GetTransform();
    t.SetLocalScale(Vector3(kLookScale));
    look.m_parts.push_back(&Part(t, "Rear", engine::MakeSphere(0.5f, 12, 6), m.m_body,
                                 Vector3(0.0f, 0.0f, -0.08f), Vector3(0.16f, 0.13f, 0.18f)));
    look.m_parts.push_back(
        &Part(t, "Head", engine::MakeSphere(0.08f, 12, 6), m.m_body, Vector3(0.0f, 0.02f, 0.12f)));
    look.m_wingLeft = &Wing(t, "WingLeft", -1.0f, m);
    look.m_wingRight = &Wing(t, "WingRight", 1.0f, m);
    look.m_parts.push_back(look.m_wingLeft);
    look.m_parts.push_back(look.m_wingRight);
    return look;
}

} // namespace Gribo::flies
