/*
 * Assembles the visuals of bumpers, decorations, pinwheels and streams from procedural meshes,
 * with no model files. Everything is created as scene objects below the transforms passed in,
 * mostly through Part, which makes one coloured mesh child. Each builder returns the pieces its
 * caller may go on to handle, as plain references or pointers.
 */
#include "game/feel/feel_looks.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/euler.h"
#include "engine/render/material.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "game/scenes/ui_kit.h"

#include <string>

namespace Gribo::feel {
namespace {

using engine::Color;
using engine::Vector3;

// The name goes to both the object and its material. The position is local, so a part follows its
// parent when that moves, turns or is hidden.
engine::SceneObject& Part(engine::Transform& parent, const std::string& name, engine::MeshPtr mesh,
                          const Color& color, const Vector3& position, float gloss = 0.4f)
{
    engine::SceneObject& object = parent.GetObject().GetScene().CreateObject(name, &parent);
    object.GetTransform().SetLocalPosition(position);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(std::move(mesh));
    renderer.SetSharedMaterial(engine::MakeLitMaterial(name, color, gloss));
    return object;
}

} // namespace

// The base parts hang from a new Pad and the arrow from the kick transform. Moving the returned
// pad therefore leaves the arrow where it is, while tilting the kick turns the arrow with it.
engine::SceneObject& MakeBumperLook(engine::Transform& parent, engine::Transform& kick)
{
    engine::SceneObject& pad = parent.GetObject().GetScene().CreateObject("Pad", &parent);
    Part(pad.GetTransform(), "BumperRim", engine::MakeCylinder(0.45f, 0.06f, 32), ui::palette::kOutline,
         Vector3(0.0f, 0.01f, 0.0f), 0.2f);
    Part(pad.GetTransform(), "BumperSpring", engine::MakeCylinder(0.36f, 0.08f, 32), ui::palette::kPink,
         Vector3(0.0f, 0.04f, 0.0f), 0.8f);
    Part(pad.GetTransform(), "BumperRing", engine::MakeTorus(0.36f, 0.04f, 32, 8), ui::palette::kAccent,
         Vector3(0.0f, 0.08f, 0.0f), 0.8f);
    // The arrow lies along the kick, its tip where the ball is sent.
    engine::SceneObject& arrow = Part(kick, "BumperArrow", engine::MakeCone(0.12f, 0.24f, 16),
                                      ui::palette::kText, Vector3(0.0f, 0.3f, 0.0f), 0.6f);
    // Only local z is halved, which flattens the arrow without changing its length along the kick.
    arrow.GetTransform().SetLocalScale(Vector3(1.0f, 1.0f, 0.5f));
    return pad;
}

std::vector<engine::SceneObject*> MakeDecorCandidates(engine::Transform& parent)
{
    engine::Scene& scene = parent.GetObject().GetScene();
    std::vector<engine::SceneObject*> candidates;
    // Starts each candidate inactive, so none shows until the caller activates it. The returned
    // transform is where its parts are hung; the list keeps creation order: Flower, Rock,
    // Mushroom, Bush.
    auto candidate = [&](const char* name) -> engine::Transform& {
        engine::SceneObject& object = scene.CreateObject(name, &parent);
        object.SetActive(false);
        candidates.push_back(&object);
        return object.GetTransform();
    };

    engine::Transform& flower = candidate("Flower");
    Part(flower, "Stem", engine::MakeCylinder(0.03f, 0.3f, 8), ui::palette::kGo, Vector3(0.0f, 0.15f, 0.0f));
    for (int i = 0; i < 5; ++i)
    {
        engine::SceneObject& petal = Part(flower, "Petal", engine::MakeSphere(0.09f, 12, 6),
                                          ui::palette::kPink, Vector3(0.0f, 0.32f, 0.0f), 0.6f);
        // The turn has to come before the shift, so that the 0.11 runs along the petal's own
        // turned x axis. The five petals then point to 0, 72, 144, 216 and 288 degrees; shifted
        // first, they would all sit on the same side.
        petal.GetTransform().SetLocalRotation(
            engine::AngleAxis(72.0f * static_cast<float>(i), Vector3(0, 1, 0)));
        petal.GetTransform().Translate(Vector3(0.11f, 0.0f, 0.0f));
    }
    Part(flower, "Heart", engine::MakeSphere(0.07f, 12, 6), ui::palette::kAccent, Vector3(0.0f, 0.35f, 0.0f));

    engine::Transform& rock = candidate("Rock");
    // Part returns the new object, so the scale can be chained on. It makes a round sphere into a
    // stone, wider along x and 0.6 as high.
    Part(rock, "Stone", engine::MakeSphere(0.22f, 10, 6), Color(0.6f, 0.62f, 0.7f, 1.0f),
         Vector3(0.0f, 0.08f, 0.0f), 0.2f)
        .GetTransform()
        .SetLocalScale(Vector3(1.3f, 0.6f, 1.0f));
    Part(rock, "Pebble", engine::MakeSphere(0.1f, 8, 5), Color(0.5f, 0.52f, 0.6f, 1.0f),
         Vector3(0.25f, 0.04f, 0.1f), 0.2f);

    engine::Transform& mushroom = candidate("Mushroom");
    Part(mushroom, "Foot", engine::MakeCylinder(0.06f, 0.2f, 10), ui::palette::kText,
         Vector3(0.0f, 0.1f, 0.0f));
    // The scale acts about the cap's own origin, so the cap flattens in place and stays at height
    // 0.22.
    Part(mushroom, "Cap", engine::MakeSphere(0.18f, 14, 8), ui::palette::kDanger, Vector3(0.0f, 0.22f, 0.0f),
         0.6f)
        .GetTransform()
        .SetLocalScale(Vector3(1.0f, 0.55f, 1.0f));

    engine::Transform& bush = candidate("Bush");
    Part(bush, "Leaves", engine::MakeSphere(0.2f, 12, 8), ui::palette::kGo, Vector3(0.0f, 0.15f, 0.0f), 0.3f);
    // Both leaf balls share one name, as do the petals and the blades, so a search by name cannot
    // tell them apart.
    Part(bush, "Leaves", engine::MakeSphere(0.15f, 12, 8), ui::palette::kGo, Vector3(0.18f, 0.1f, 0.08f),
         0.3f);
    Part(bush, "Berry", engine::MakeSphere(0.05f, 8, 5), ui::palette::kBlue, Vector3(0.05f, 0.34f, 0.05f),
         0.8f);
    return candidates;
}

// The post hangs from the parent, and the blades and hub from the returned rotor. Turning the
// rotor about its y axis spins them around the post's axis while the post stays still.
engine::SceneObject& MakePinwheel(engine::Transform& parent)
{
    Part(parent, "Post", engine::MakeCylinder(0.04f, 0.5f, 8), ui::palette::kText,
         Vector3(0.0f, 0.25f, 0.0f));
    engine::SceneObject& rotor = parent.GetObject().GetScene().CreateObject("Rotor", &parent);
    rotor.GetTransform().SetLocalPosition(Vector3(0.0f, 0.52f, 0.0f));
    const Color colors[4] = {ui::palette::kPink, ui::palette::kAccent, ui::palette::kBlue, ui::palette::kGo};
    for (int i = 0; i < 4; ++i)
    {
        engine::SceneObject& blade =
            Part(rotor.GetTransform(), "Blade", engine::MakeBox(Vector3(0.38f, 0.03f, 0.14f)), colors[i],
                 Vector3(0.0f), 0.6f);
        // Same order as for the petals, in steps of 90 degrees. The 0.05 along z turns with the
        // blade, so every blade sits off its spoke towards the same side of the rotation.
        blade.GetTransform().SetLocalRotation(
            engine::AngleAxis(90.0f * static_cast<float>(i), Vector3(0, 1, 0)));
        blade.GetTransform().Translate(Vector3(0.2f, 0.0f, 0.05f));
    }
    Part(rotor.GetTransform(), "Hub", engine::MakeSphere(0.06f, 10, 6), ui::palette::kText,
         Vector3(0.0f, 0.02f, 0.0f));
    return rotor;
}

std::vector<engine::MeshRenderer*> MakeStream(engine::Transform& parent, engine::Vector2 size)
{
    const engine::TexturePtr stripes =
        engine::MakeCheckerTexture(64, 4, Color(0.32f, 0.60f, 0.98f, 1.0f), Color(0.55f, 0.80f, 1.0f, 1.0f));
    std::vector<engine::MeshRenderer*> quads;
    for (int i = 0; i < 2; ++i)
    {
        // A quarter of the full width, which is half of one quad. For a width of 4 the quads are 2
        // wide and centred on -1 and 1, so they meet at 0 and cover -2 to 2.
        const float half = size.x * 0.25f;
        engine::SceneObject& quad =
            Part(parent, i == 0 ? "Quad1" : "Quad2", engine::MakePlane(size.x * 0.5f, size.y, 1), Color(1.0f),
                 Vector3(i == 0 ? -half : half, 0.01f, 0.0f), 0.7f);
        auto* renderer = quad.GetComponent<engine::MeshRenderer>();
        engine::Material* material = renderer->GetMaterial();
        material->SetMainTexture(stripes);
        // Repeats the texture once per unit of length: a stream of 4 by 6 gives each quad 2 by 6
        // repeats. The pattern keeps its proportions at any size, and the white base colour leaves
        // its blues untinted.
        material->SetMainTextureScale(engine::Vector2(size.x * 0.5f, size.y));
        quads.push_back(renderer);
    }
    return quads;
}

} // namespace Gribo::feel
