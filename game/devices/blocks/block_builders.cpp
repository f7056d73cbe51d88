/*
 * Assembles blocks from child objects, models, colliders and a sound source, and adds each
 * behaviour only once its settings refer to the finished parts. BlockLook makes the outside and
 * inside pair both kinds share; AddScaledBlock puts a trigger volume around it, while AddSnake
 * repeats it for each position and gives the blocks to a moving head. Part references already in
 * the caller's settings are overwritten.
 */
#include "game/devices/blocks/block_builders.h"

#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game/devices/model_look.h"

#include <string>

namespace Gribo {
namespace {

using engine::Vector3;

engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name, const Vector3& localPosition)
{
    engine::SceneObject& child = parent.GetScene().CreateObject(name, &parent.GetTransform());
    child.GetTransform().SetLocalPosition(localPosition);
    return child;
}

// Callers put the source on the block's root rather than on a part: ScaledBlock deactivates the
// outside and inside just before it plays the sound, and the root stays active.
engine::AudioSource& VanishSound(engine::SceneObject& object)
{
    auto& source = object.AddComponent<engine::AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetOutputGroup("Game");
    // Without an audio service the source is still added, just with no clip, so callers get a
    // valid reference either way.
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

// The model's rim frames the cell; its slab, moved under the inside, shrinks about its own top, so
// the top stays level with the floor while it shrinks.
BlockParts BlockLook(engine::SceneObject& root, const engine::Vector2& size, const char* model)
{
    BlockParts parts;
    parts.m_outside = &Child(root, "Outside", Vector3(0.0f));
    parts.m_inside = &Child(root, "Inside", Vector3(0.0f));
    const devices::ModelLook look =
        devices::AddModel(parts.m_outside->GetTransform(), model, Vector3(size.x, 1.0f, size.y));
    devices::TakeNode(look, "Slab", parts.m_inside->GetTransform());
    auto& solid = parts.m_inside->AddComponent<engine::BoxCollider>();
    // With a thickness of 0.5 the centre lies at -0.25, so the box runs from -0.5 up to 0, the
    // root's own height.
    solid.SetCenter(Vector3(0.0f, -kBlockThickness * 0.5f, 0.0f));
    solid.SetSize(Vector3(size.x, kBlockThickness, size.y));
    return parts;
}

} // namespace

ScaledBlock& AddScaledBlock(engine::SceneObject& root, const engine::Vector2& size,
                            ScaledBlock::Settings settings)
{
    const BlockParts parts = BlockLook(root, size, "scaled_block");
    // ScaledBlock compares this tag on the touched collider's object, so both the inside and the
    // space need it; without it their events would be ignored.
    parts.m_inside->SetTag(kScaledBlockTag);
    // The block's space: where the slab stands and a little above, so a ball resting on it is inside.
    engine::SceneObject& space = Child(root, "Space", Vector3(0.0f, -kBlockThickness * 0.5f + 0.05f, 0.0f));
    space.SetTag(kScaledBlockTag);
    auto& volume = space.AddComponent<engine::BoxCollider>();
    // The centre is at -0.2 and the height is 0.6, so the volume spans -0.5 to 0.1. It hangs from
    // the root, not the inside, so it neither shrinks with the slab nor goes inactive when the
    // parts are hidden.
    volume.SetSize(Vector3(size.x, kBlockThickness + 0.1f, size.y));
    volume.SetTrigger(true);

    settings.m_insideTransform = parts.m_inside->GetTransform();
    settings.m_tag = kScaledBlockTag;
    settings.m_collider = *parts.m_inside->GetComponent<engine::Collider>();
    settings.m_trigger = volume;
    settings.m_outsideGameObject = *parts.m_outside;
    settings.m_insideGameObject = *parts.m_inside;
    settings.m_audioSource = VanishSound(root);
    // Comes last because the ScaledBlock constructor copies the settings; references filled in
    // afterwards would not reach it.
    return root.AddComponent<ScaledBlock>(settings);
}

Snake& AddSnake(engine::SceneObject& root, const std::vector<Vector3>& positions, float blockSize,
                const SnakeBlock::Settings& blockTimings, Snake::Settings headSettings)
{
    engine::SceneObject& head = Child(root, "Head", Vector3(0.0f));
    devices::AddModel(head.GetTransform(), "snake_head", Vector3(blockSize));
    headSettings.m_tr = head.GetTransform();
    // Drops blocks the caller may have passed, so the chain holds just the ones built below, in
    // the order of the positions.
    headSettings.m_blocks.clear();
    for (size_t i = 0; i < positions.size(); ++i)
    {
        engine::SceneObject& blockRoot = Child(root, "Block " + std::to_string(i), Vector3(0.0f));
        // Set as a world position after creation, so the snake root's own placement does not shift
        // the block.
        blockRoot.GetTransform().SetPosition(positions[i]);
        const BlockParts parts = BlockLook(blockRoot, engine::Vector2(blockSize), "snake_block");
        // A fresh copy for each block: the timings are shared, the part references are its own.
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
