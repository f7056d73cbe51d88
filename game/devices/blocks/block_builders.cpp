#include "game/devices/blocks/block_builders.h"

#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/renderer.h"
#include "game/scenes/ui_kit.h"

#include <string>

namespace Gribo {
namespace {

using engine::Vector3;

const engine::Color kSlab{0.84f, 0.58f, 0.34f, 1.0f};
const engine::Color kSnakeSlab{0.55f, 0.80f, 0.36f, 1.0f};

engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name, const Vector3& localPosition)
{
    engine::SceneObject& child = parent.GetScene().CreateObject(name, &parent.GetTransform());
    child.GetTransform().SetLocalPosition(localPosition);
    return child;
}

void Mesh(engine::SceneObject& object, engine::MeshPtr mesh, const engine::Color& color, float gloss)
{
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(std::move(mesh));
    renderer.SetSharedMaterial(engine::MakeLitMaterial(object.Name(), color, gloss));
}

engine::AudioSource& VanishSound(engine::SceneObject& object)
{
    auto& source = object.AddComponent<engine::AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetOutputGroup("Game");
    if (auto* audio = object.GetEngine().GetService<engine::AudioService>())
    {
        source.SetClip(audio->Bank().Clip("block_vanish"));
    }
    return source;
}

struct BlockParts
{
    engine::SceneObject* m_outside = nullptr;
    engine::SceneObject* m_inside = nullptr;
};

// A thin rim that frames the cell, and the slab that shrinks about its own centre.
BlockParts BlockLook(engine::SceneObject& root, const engine::Vector2& size, const engine::Color& slab)
{
    BlockParts parts;
    parts.m_outside = &Child(root, "Outside", Vector3(0.0f, -0.02f, 0.0f));
    Mesh(*parts.m_outside, engine::MakeBevelledBox(Vector3(size.x, 0.04f, size.y), 0.015f),
         engine::Color(0.30f, 0.22f, 0.14f, 1.0f), 0.2f);
    // Scaled about the middle of its top face, so the top stays level with the floor while it shrinks.
    parts.m_inside = &Child(root, "Inside", Vector3(0.0f));
    engine::SceneObject& slabLook =
        Child(*parts.m_inside, "Slab", Vector3(0.0f, -kBlockThickness * 0.5f, 0.0f));
    Mesh(slabLook, engine::MakeBevelledBox(Vector3(size.x * 0.92f, kBlockThickness, size.y * 0.92f), 0.05f),
         slab, 0.35f);
    auto& solid = parts.m_inside->AddComponent<engine::BoxCollider>();
    solid.SetCenter(Vector3(0.0f, -kBlockThickness * 0.5f, 0.0f));
    solid.SetSize(Vector3(size.x, kBlockThickness, size.y));
    return parts;
}

} // namespace

ScaledBlock& AddScaledBlock(engine::SceneObject& root, const engine::Vector2& size,
                            ScaledBlock::Settings settings)
{
    const BlockParts parts = BlockLook(root, size, kSlab);
    parts.m_inside->SetTag(kScaledBlockTag);
    // The block's space: where the slab stands and a little above, so a ball resting on it is inside.
    engine::SceneObject& space = Child(root, "Space", Vector3(0.0f, -kBlockThickness * 0.5f + 0.05f, 0.0f));
    space.SetTag(kScaledBlockTag);
    auto& volume = space.AddComponent<engine::BoxCollider>();
    volume.SetSize(Vector3(size.x, kBlockThickness + 0.1f, size.y));
    volume.SetTrigger(true);

    settings.m_insideTransform = parts.m_inside->GetTransform();
    settings.m_tag = kScaledBlockTag;
    settings.m_collider = *parts.m_inside->GetComponent<engine::Collider>();
    settings.m_trigger = volume;
    settings.m_outsideGameObject = *parts.m_outside;
    settings.m_insideGameObject = *parts.m_inside;
    settings.m_audioSource = VanishSound(root);
    return root.AddComponent<ScaledBlock>(settings);
}

Snake& AddSnake(engine::SceneObject& root, const std::vector<Vector3>& positions, float blockSize,
                const SnakeBlock::Settings& blockTimings, Snake::Settings headSettings)
{
    engine::SceneObject& head = Child(root, "Head", Vector3(0.0f));
    engine::SceneObject& eye = Child(head, "Glow", Vector3(0.0f, 0.06f, 0.0f));
    Mesh(eye, engine::MakeCylinder(blockSize * 0.2f, 0.04f, 24), ui::palette::kAccent, 0.8f);
    headSettings.m_tr = head.GetTransform();
    headSettings.m_blocks.clear();
    for (size_t i = 0; i < positions.size(); ++i)
    {
        engine::SceneObject& blockRoot = Child(root, "Block " + std::to_string(i), Vector3(0.0f));
        blockRoot.GetTransform().SetPosition(positions[i]);
        const BlockParts parts = BlockLook(blockRoot, engine::Vector2(blockSize), kSnakeSlab);
        SnakeBlock::Settings settings = blockTimings;
        settings.m_insideTransform = parts.m_inside->GetTransform();
        settings.m_outsideGameObject = *parts.m_outside;
        settings.m_insideGameObject = *parts.m_inside;
        settings.m_audioSource = VanishSound(blockRoot);
        headSettings.m_blocks.emplace_back(blockRoot.AddComponent<SnakeBlock>(settings));
        blockRoot.SetActive(false);
    }
    return root.AddComponent<Snake>(std::move(headSettings));
}

} // namespace Gribo
