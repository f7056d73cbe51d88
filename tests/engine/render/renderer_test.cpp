/*
 * Checks which mesh renderers count as visible after a frame, and how materials and shader
 * property ids are shared. The fixture puts one camera in the scene, and the tests place boxes
 * around it, run a frame and then ask each box. Visibility is a result of the last frame, so a
 * change to a transform, parent, mesh or flag shows up after the next Step. The material and id
 * tests need no frame.
 */
#include "engine/render/procedural_mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_property.h"
#include "render_fixture.h"

namespace {

using engine::Vector3;

class RendererVisibilityTest : public render_test::HeadlessRenderTest
{
protected:
    // The camera keeps its default pose, and the tests count on it looking along +z from the
    // origin: z = 10 is in view, z = -10 is behind.
    RendererVisibilityTest() { scene.CreateObject("Camera").AddComponent<engine::Camera>(); }

    engine::MeshRenderer& BoxAt(const Vector3& position)
    {
        engine::SceneObject& object = scene.CreateObject("Box");
        object.GetTransform().SetPosition(position);
        return object.AddComponent<engine::MeshRenderer>(engine::MakeBox(),
                                                         engine::MakeLitMaterial("Box", engine::Color(1.0f)));
    }
};

TEST_F(RendererVisibilityTest, OnlyRenderersInsideACameraViewAreVisible)
{
    engine::MeshRenderer& ahead = BoxAt(Vector3(0.0f, 0.0f, 10.0f));
    engine::MeshRenderer& behind = BoxAt(Vector3(0.0f, 0.0f, -10.0f));
    engine::MeshRenderer& aside = BoxAt(Vector3(30.0f, 0.0f, 10.0f));
    // The product, about 3.25, is half the view's width at depth 10. Adding 0.4 puts the box's
    // centre outside at about 3.65, so a check of the centre alone would wrongly cull it.
    engine::MeshRenderer& edge = BoxAt(Vector3(10.0f * 0.57735f * 0.5625f + 0.4f, 0.0f, 10.0f));
    Step();
    EXPECT_TRUE(ahead.IsVisible());
    EXPECT_FALSE(behind.IsVisible());
    EXPECT_FALSE(aside.IsVisible());
    EXPECT_TRUE(edge.IsVisible()) << "a box that pokes into the view counts";
}

TEST_F(RendererVisibilityTest, VisibilityFollowsTheLastFrameAndTheEnabledFlag)
{
    engine::MeshRenderer& box = BoxAt(Vector3(0.0f, 0.0f, 10.0f));
    EXPECT_FALSE(box.IsVisible()) << "nothing was drawn yet";
    Step();
    ASSERT_TRUE(box.IsVisible());
    box.GetTransform().SetPosition(Vector3(0.0f, 0.0f, -10.0f));
    Step();
    EXPECT_FALSE(box.IsVisible());
    // Moved back into view first, so that the disabled flag is the one thing left that can hide
    // the box.
    box.GetTransform().SetPosition(Vector3(0.0f, 0.0f, 10.0f));
    box.SetEnabled(false);
    Step();
    EXPECT_FALSE(box.IsVisible());
}

// The world box is remembered between frames, so every way it can change must be noticed.
TEST_F(RendererVisibilityTest, WorldBoundsFollowParentsReparentingAndMeshEdits)
{
    engine::SceneObject& holder = scene.CreateObject("Holder");
    engine::SceneObject& away = scene.CreateObject("Away");
    away.GetTransform().SetPosition(Vector3(0.0f, 0.0f, -30.0f));
    engine::MeshRenderer& box = BoxAt(Vector3(0.0f, 0.0f, 10.0f));
    // With false the box keeps its local position, so its world place is from now on the parent's
    // position plus (0, 0, 10).
    box.GetTransform().SetParent(&holder.GetTransform(), false);
    Step();
    ASSERT_TRUE(box.IsVisible());

    // Puts the box at z = -20 + 10 = -10 though its own transform was not touched.
    holder.GetTransform().SetPosition(Vector3(0.0f, 0.0f, -20.0f));
    Step();
    EXPECT_FALSE(box.IsVisible()) << "the parent carried it behind the camera";

    holder.GetTransform().SetPosition(Vector3(0.0f));
    Step();
    ASSERT_TRUE(box.IsVisible());
    // The local z of 10 under a parent at -30 gives -20. Had the world position been kept, the box
    // would still be in view.
    box.GetTransform().SetParent(&away.GetTransform(), false);
    Step();
    EXPECT_FALSE(box.IsVisible()) << "its new parent stands behind the camera";

    box.GetTransform().SetParent(&holder.GetTransform(), false);
    // A copy of its own, so that the vertex edits below cannot reach another user of the original
    // mesh.
    auto mesh = std::make_shared<engine::Mesh>(*box.GetMesh());
    box.SetMesh(mesh);
    Step();
    ASSERT_TRUE(box.IsVisible());
    for (Vector3& p : mesh->m_positions)
    {
        p.x += 40.0f;
    }
    // The positions are written directly, so this call is what announces the change. It must
    // follow the edits, or the remembered box could stay the old one.
    mesh->MarkChanged();
    Step();
    EXPECT_FALSE(box.IsVisible()) << "the mesh's vertices moved out of the view";
    // The vertices moved by 40 while the box stands at x = 0, so the fresh centre is near 40 and a
    // stale one near 0.
    EXPECT_GT(box.WorldBounds().m_center.x, 30.0f);
}

TEST_F(RendererVisibilityTest, AnOwnMaterialInstanceLeavesTheSharedMaterialAlone)
{
    engine::MeshRenderer& first = BoxAt(Vector3(0.0f));
    engine::MeshRenderer& second = BoxAt(Vector3(0.0f));
    second.SetSharedMaterial(first.SharedMaterial());
    const int tint = engine::ShaderPropertyToId("TintRef");
    // The first call gives this renderer an instance of its own and puts it in the shared slot, as
    // the last check shows. The second renderer keeps the original, so the colour set here must
    // not appear there.
    engine::Material* own = first.GetMaterial();
    own->SetColor(tint, engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(first.GetMaterial(), own) << "the instance is made once";
    EXPECT_FALSE(second.SharedMaterial()->HasColor(tint));
    EXPECT_EQ(first.SharedMaterial().get(), own);
}

// A name gives the same id on a second call, so a caller may look it up once and keep it. The
// tests compare ids with each other and with 0, never with a fixed number.
TEST(ShaderPropertyTest, NamesMapToStableDistinctIds)
{
    const int top = engine::ShaderPropertyToId("_Top");
    EXPECT_NE(top, 0);
    EXPECT_EQ(engine::ShaderPropertyToId("_Top"), top);
    EXPECT_NE(engine::ShaderPropertyToId("_Bottom"), top);
    EXPECT_NE(engine::ShaderPropertyToId("Color_08915fb32baa483f9216faf332859dbc"), top);
}

} // namespace
