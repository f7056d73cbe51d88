#include "game/prefabs/looks.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/math/euler.h"
#include "engine/render/material.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/renderer.h"
#include "game/scenes/ui_kit.h"

#include <array>

namespace Gribo::prefabs {
namespace {

using engine::Color;
using engine::Vector3;
namespace palette = ui::palette;

engine::SceneObject& Part(engine::Transform& parent, const char* name, engine::MeshPtr mesh,
                          engine::MaterialPtr material, const Vector3& position = Vector3(0.0f))
{
    engine::SceneObject& object = parent.GetObject().GetScene().CreateObject(name, &parent);
    object.GetTransform().SetLocalPosition(position);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(std::move(mesh));
    renderer.SetSharedMaterial(std::move(material));
    return object;
}

engine::SceneObject& Group(engine::Transform& parent, const char* name)
{
    return parent.GetObject().GetScene().CreateObject(name, &parent);
}

engine::MaterialPtr Lit(const char* name, const Color& color, float gloss = 0.5f, float metal = 0.0f)
{
    return engine::MakeLitMaterial(name, color, gloss, metal);
}

} // namespace

Color CharacterColor(PlayerState::State state)
{
    switch (state)
    {
    case PlayerState::State::Tutorial:
        return Color(0.95f, 0.33f, 0.24f, 1.0f);
    case PlayerState::State::Harvester:
        return palette::kGo;
    case PlayerState::State::Hammer:
        return Color(0.98f, 0.56f, 0.18f, 1.0f);
    case PlayerState::State::Trigger:
        return palette::kBlue;
    case PlayerState::State::Super:
        return palette::kPink;
    }
    return Color(1.0f);
}

const char* CharacterName(PlayerState::State state)
{
    static constexpr std::array<const char*, 5> kNames = {"Tutorial", "Harvester", "Hammer", "Trigger",
                                                          "Super"};
    return kNames[static_cast<size_t>(state)];
}

engine::SceneObject& MakeCharacterLook(engine::Transform& parent, PlayerState::State state)
{
    engine::SceneObject& root = Group(parent, (std::string("Graphics") + CharacterName(state)).c_str());
    engine::Transform& t = root.GetTransform();
    const Color color = CharacterColor(state);
    Part(t, "Body", engine::MakeSphere(0.25f, 40, 20), Lit("Ball", color, 0.85f, 0.1f));
    const auto dark = Lit("Trim", Color(Vector3(color) * 0.55f, 1.0f), 0.6f);
    const auto light = Lit("Band", palette::kText, 0.6f);
    switch (state)
    {
    case PlayerState::State::Tutorial:
        // A pale band, so the roll shows.
        Part(t, "Band", engine::MakeTorus(0.245f, 0.02f, 40, 8), light);
        break;
    case PlayerState::State::Harvester:
        // Two leaves on top: it gathers.
        for (int side = -1; side <= 1; side += 2)
        {
            auto& leaf =
                Part(t, "Leaf", engine::MakeSphere(0.07f, 12, 8), dark, Vector3(0.06f * side, 0.26f, 0.0f));
            leaf.GetTransform().SetLocalScale(Vector3(1.6f, 0.5f, 0.8f));
        }
        Part(t, "Band", engine::MakeTorus(0.245f, 0.025f, 40, 8), dark);
        break;
    case PlayerState::State::Hammer:
        // A heavy iron belt and studs: it smashes.
        Part(t, "Belt", engine::MakeCylinder(0.262f, 0.1f, 40),
             Lit("Iron", Color(0.35f, 0.36f, 0.4f, 1.0f), 0.7f, 0.8f));
        for (int i = 0; i < 4; ++i)
        {
            const Vector3 at = engine::AngleAxis(90.0f * i, Vector3(0, 1, 0)) * Vector3(0.0f, 0.0f, 0.27f);
            Part(t, "Stud", engine::MakeSphere(0.04f, 10, 6), dark, at);
        }
        break;
    case PlayerState::State::Trigger:
        // A ring of sparks: it switches things.
        Part(t, "Ring", engine::MakeTorus(0.3f, 0.025f, 40, 8), Lit("Spark", palette::kAccent, 0.9f));
        Part(t, "Cap", engine::MakeCone(0.08f, 0.12f, 16), light, Vector3(0.0f, 0.27f, 0.0f));
        break;
    case PlayerState::State::Super:
        // Gold halo and star points: it does everything.
        Part(t, "Halo", engine::MakeTorus(0.32f, 0.03f, 40, 8), Lit("Gold", palette::kAccent, 0.9f, 0.9f));
        for (int i = 0; i < 5; ++i)
        {
            const Vector3 at = engine::AngleAxis(72.0f * i, Vector3(0, 1, 0)) * Vector3(0.0f, 0.0f, 0.25f);
            Part(t, "Point", engine::MakeCone(0.05f, 0.1f, 10), light, at + Vector3(0.0f, 0.05f, 0.0f));
        }
        break;
    }
    return root;
}

CoinLook MakeCoinLook(engine::Transform& parent)
{
    CoinLook look;
    engine::SceneObject& graphics = Group(parent, "Graphics");
    // Standing on edge at the height of the ball's centre.
    graphics.GetTransform().SetLocalPosition(Vector3(0.0f, 0.3f, 0.0f));
    // Leaning back, so from above the face shows as it turns.
    engine::SceneObject& face = Group(graphics.GetTransform(), "Face");
    face.GetTransform().SetLocalRotation(engine::AngleAxis(50.0f, Vector3(1, 0, 0)));
    Part(face.GetTransform(), "Disc", engine::MakeCylinder(0.24f, 0.07f, 32),
         Lit("Coin", palette::kAccent, 0.9f, 0.85f));
    Part(face.GetTransform(), "Rim", engine::MakeTorus(0.24f, 0.03f, 32, 8),
         Lit("CoinRim", Color(0.95f, 0.6f, 0.12f, 1.0f), 0.9f, 0.85f));
    Part(face.GetTransform(), "Emboss", engine::MakeBevelledBox(Vector3(0.07f, 0.09f, 0.24f), 0.02f, 1),
         Lit("CoinRim", Color(0.95f, 0.6f, 0.12f, 1.0f), 0.9f, 0.85f));
    look.m_graphics = &graphics;
    engine::SceneObject& mark = Part(parent, "Mark", engine::MakeTorus(0.16f, 0.02f, 24, 6),
                                     engine::MakeUnlitMaterial("CoinMark", Color(1.0f, 0.9f, 0.6f, 0.55f)),
                                     Vector3(0.0f, 0.02f, 0.0f));
    mark.SetActive(false);
    look.m_mark = &mark;
    return look;
}

PortalLook MakePortalLook(engine::Transform& parent)
{
    PortalLook look;
    engine::SceneObject& graphics = Group(parent, "Graphics");
    graphics.GetTransform().SetLocalPosition(Vector3(0.0f, 0.45f, 0.0f));
    const auto violet = Lit("Portal", Color(0.56f, 0.38f, 0.95f, 1.0f), 0.8f, 0.3f);
    auto& ring = Part(graphics.GetTransform(), "Ring", engine::MakeTorus(0.4f, 0.07f, 40, 10), violet);
    ring.GetTransform().SetLocalRotation(engine::AngleAxis(90.0f, Vector3(1, 0, 0)));
    auto& core = Part(graphics.GetTransform(), "Core", engine::MakeCylinder(0.34f, 0.02f, 32),
                      engine::MakeUnlitMaterial("PortalCore", Color(0.75f, 0.62f, 1.0f, 0.6f)));
    core.GetTransform().SetLocalRotation(engine::AngleAxis(90.0f, Vector3(1, 0, 0)));
    look.m_graphics = &graphics;
    look.m_markDefault =
        &Part(parent, "MarkDefault", engine::MakeCylinder(0.45f, 0.03f, 32),
              Lit("PortalPad", Color(0.36f, 0.3f, 0.55f, 1.0f), 0.3f), Vector3(0.0f, 0.015f, 0.0f));
    look.m_markFound = &Part(parent, "MarkFound", engine::MakeCylinder(0.45f, 0.03f, 32),
                             Lit("PortalPadFound", palette::kGo, 0.5f), Vector3(0.0f, 0.015f, 0.0f));
    look.m_markFound->SetActive(false);
    return look;
}

PadLook MakeRespawnPointLook(engine::Transform& parent)
{
    PadLook look;
    look.m_root = &Part(parent, "Pad", engine::MakeCylinder(0.42f, 0.04f, 32),
                        Lit("RespawnOff", Color(0.55f, 0.6f, 0.72f, 1.0f), 0.4f), Vector3(0.0f, 0.02f, 0.0f));
    engine::SceneObject& marker = Group(parent, "Marker");
    marker.GetTransform().SetLocalPosition(Vector3(0.0f, 0.06f, 0.0f));
    for (int i = 0; i < 3; ++i)
    {
        const Vector3 at = engine::AngleAxis(120.0f * i, Vector3(0, 1, 0)) * Vector3(0.0f, 0.0f, 0.32f);
        Part(marker.GetTransform(), "Arrow", engine::MakeCone(0.06f, 0.08f, 3),
             Lit("RespawnArrow", palette::kText), at);
    }
    look.m_top = &marker;
    return look;
}

PadLook MakeBaseLook(engine::Transform& parent, PlayerState::State character, bool discovery)
{
    PadLook look;
    const Color color = CharacterColor(character);
    look.m_root = &Part(parent, "Pad", engine::MakeBevelledBox(Vector3(1.1f, 0.04f, 1.1f), 0.015f, 2),
                        Lit("BasePad", Color(0.24f, 0.27f, 0.42f, 1.0f), 0.4f), Vector3(0.0f, 0.005f, 0.0f));
    // Slot 1 of the pad shows the character once discovered: first the dull shade.
    auto& pad = *look.m_root->GetComponent<engine::MeshRenderer>();
    pad.SetSharedMaterials({Lit("BasePad", Color(0.24f, 0.27f, 0.42f, 1.0f), 0.4f)});
    Part(parent, "Rim", engine::MakeTorus(0.42f, 0.04f, 32, 8), Lit("BaseRim", color, 0.7f),
         Vector3(0.0f, 0.09f, 0.0f));
    if (discovery)
    {
        look.m_top = &Part(parent, "Ground", engine::MakeCylinder(0.5f, 0.01f, 40),
                           engine::MakeUnlitMaterial("BaseGround", Color(Vector3(color), 0.5f)),
                           Vector3(0.0f, 0.005f, 0.0f));
    }
    return look;
}

} // namespace Gribo::prefabs
