// Merges the static solid colliders below it (its object's and its descendants' that move with no
// rigid body) into one physics object, so that a floor of many bricks is one smooth surface and
// costs one broadphase entry. With m_mergeFlushBoxes, flush boxes that share their layer, tag and
// material become one larger box, so the solver sees few shapes and no seams between them. The colliders stay
// what contacts and queries report: a ball rolling over the floor touches, and is told about, the single
// bricks under it. Triggers and colliders of rigid bodies are never merged. Moving the compound's object
// moves the whole floor.
#pragma once

#include "engine/core/component.h"

namespace engine {

namespace detail {
struct SimObject;
class BulletWorld;
} // namespace detail

class CompoundCollider final : public Component
{
public:
    CompoundCollider() = default;
    CompoundCollider(const CompoundCollider& other)
        : Component(other), m_mergeFlushBoxes(other.m_mergeFlushBoxes)
    {}
    ~CompoundCollider() override;

    /// Join flush boxes of one layer, tag and material into larger boxes: far fewer shapes for the
    /// solver. A merged floor is as smooth but not bit for bit the same simulation as separate
    /// boxes, so a run recorded over separate boxes replays differently. Read when the compound is
    /// built (set it before the object is enabled).
    bool m_mergeFlushBoxes = false;

    /// Number of colliders merged at the last physics step or query.
    int MemberCount() const;
    /// Number of shapes they became at the last step or query: flush boxes of one layer, tag and
    /// material join into larger boxes (tags are read when the compound is rebuilt).
    int ShapeCount() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::BulletWorld;

    detail::SimObject* _sim = nullptr;
};

} // namespace engine
