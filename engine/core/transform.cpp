/*
 * Stores only local poses and works out world poses by recursion up the parent chain. The world
 * setters convert into the parent's space and end in the local setters, which refuse bad values
 * and call Touch. Touch takes a stamp from one shared counter and copies it to all ancestors,
 * which is what ChangeStamp and SubtreeStamp read. Reparenting and reordering edit the list that
 * SiblingList picks: the parent's children, or the scene's roots.
 */
#include "engine/core/transform.h"

#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/math/euler.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool IsFinite(const Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool IsFinite(const Quaternion& q)
{
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Returns true when the value must be refused, so a setter leaves at once and neither the pose nor
// its stamp changes.
bool RefuseNonFinite(bool finite, const SceneObject& object, const char* what)
{
    if (!finite)
    {
        LogError("core", object.Name(), "refused a non-finite %s; the transform keeps its old value", what);
    }
    return !finite;
}

} // namespace

void Transform::SetLocalPosition(const Vector3& position)
{
    if (RefuseNonFinite(IsFinite(position), *_object, "position"))
    {
        return;
    }
    _localPosition = position;
    Touch();
}

void Transform::SetLocalRotation(const Quaternion& rotation)
{
    if (RefuseNonFinite(IsFinite(rotation), *_object, "rotation"))
    {
        return;
    }
    // Only finiteness is checked. The quaternion is not normalized here, while the rotation and
    // matrix math expects unit length.
    _localRotation = rotation;
    Touch();
}

void Transform::SetLocalScale(const Vector3& scale)
{
    if (RefuseNonFinite(IsFinite(scale), *_object, "scale"))
    {
        return;
    }
    _localScale = scale;
    Touch();
}

Vector3 Transform::LocalEulerAngles() const
{
    return engine::EulerAngles(_localRotation);
}

void Transform::SetLocalEulerAngles(const Vector3& anglesDeg)
{
    SetLocalRotation(Euler(anglesDeg));
}

Vector3 Transform::Position() const
{
    if (_parent == nullptr)
    {
        return _localPosition;
    }
    // Scale first, then rotate, then move. With an unrotated parent at x = 10 and scale 2, a local
    // x of 1 lands at 10 + 2 * 1 = 12.
    return _parent->Position() + _parent->Rotation() * (_parent->LossyScale() * _localPosition);
}

Quaternion Transform::Rotation() const
{
    return _parent == nullptr ? _localRotation : _parent->Rotation() * _localRotation;
}

Vector3 Transform::LossyScale() const
{
    return _parent == nullptr ? _localScale : _parent->LossyScale() * _localScale;
}

Vector3 Transform::EulerAngles() const
{
    return engine::EulerAngles(Rotation());
}

void Transform::SetPosition(const Vector3& position)
{
    if (_parent == nullptr)
    {
        SetLocalPosition(position);
        return;
    }
    const Vector3 scale = _parent->LossyScale();
    const Vector3 local = glm::inverse(_parent->Rotation()) * (position - _parent->Position());
    // Undoes Position() in reverse order: world x 12 under a parent at 10 with scale 2 gives (12 -
    // 10) / 2 = 1. On an axis with scale 0 every local value lands on the same spot, so 0 is
    // stored; dividing would give a non-finite value and the setter would refuse the whole
    // position.
    SetLocalPosition(Vector3(scale.x != 0.0f ? local.x / scale.x : 0.0f,
                             scale.y != 0.0f ? local.y / scale.y : 0.0f,
                             scale.z != 0.0f ? local.z / scale.z : 0.0f));
}

void Transform::SetRotation(const Quaternion& rotation)
{
    // The parent's inverse goes on the left, so that Rotation(), which multiplies by the parent's
    // rotation on the left, cancels it.
    SetLocalRotation(_parent == nullptr ? rotation : glm::inverse(_parent->Rotation()) * rotation);
}

void Transform::SetEulerAngles(const Vector3& anglesDeg)
{
    SetRotation(Euler(anglesDeg));
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation)
{
    // Each half is checked on its own: a refused position does not stop the rotation from being
    // set.
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::Right() const
{
    return Rotation() * Vector3(1, 0, 0);
}

Vector3 Transform::Up() const
{
    return Rotation() * Vector3(0, 1, 0);
}

Vector3 Transform::Forward() const
{
    return Rotation() * Vector3(0, 0, 1);
}

Matrix4 Transform::LocalToWorldMatrix() const
{
    Matrix4 local = glm::mat4_cast(_localRotation);
    // glm matrices are stored by column. The first three columns are the rotated axes, each
    // stretched by its own scale, and the fourth is the translation.
    local[0] *= _localScale.x;
    local[1] *= _localScale.y;
    local[2] *= _localScale.z;
    local[3] = Vector4(_localPosition, 1.0f);
    return _parent == nullptr ? local : _parent->LocalToWorldMatrix() * local;
}

Vector3 Transform::TransformPoint(const Vector3& localPoint) const
{
    return Vector3(LocalToWorldMatrix() * Vector4(localPoint, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& worldPoint) const
{
    // The inverse exists only while no scale in the chain is 0.
    return Vector3(glm::inverse(LocalToWorldMatrix()) * Vector4(worldPoint, 1.0f));
}

Vector3 Transform::TransformDirection(const Vector3& localDirection) const
{
    return Rotation() * localDirection;
}

Vector3 Transform::InverseTransformDirection(const Vector3& worldDirection) const
{
    return glm::inverse(Rotation()) * worldDirection;
}

void Transform::Rotate(const Vector3& anglesDeg, bool worldSpace)
{
    if (worldSpace)
    {
        // Multiplying on the left turns about the world axes; on the right, as below, about the
        // object's own axes.
        SetRotation(Euler(anglesDeg) * Rotation());
    }
    else
    {
        SetLocalRotation(_localRotation * Euler(anglesDeg));
    }
}

void Transform::Translate(const Vector3& offset, bool worldSpace)
{
    // An own-axes offset is rotated but not scaled, so an offset of 1 moves one world unit
    // whatever the object's scale.
    SetPosition(Position() + (worldSpace ? offset : TransformDirection(offset)));
}

std::vector<Transform*>& Transform::SiblingList() const
{
    return _parent != nullptr ? _parent->_children : _object->GetScene()._roots;
}

void Transform::SetParent(Transform* parent, bool keepWorldPose)
{
    // A root given nullptr again passes this check and moves to the end of the root list.
    if (parent == _parent && parent != nullptr)
    {
        return;
    }
    // IsChildOf also counts the transform itself. A cycle would make every walk up the parents
    // endless.
    if (parent == this || (parent != nullptr && parent->IsChildOf(*this)))
    {
        LogError("core", _object->Name(), "cannot become a child of itself or of its own descendant");
        return;
    }
    // Read before _parent changes, because world values come from the current chain.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();

    Transform* const oldParent = _parent;
    // Must be fetched while _parent and the object's scene are still the old ones, since
    // SiblingList depends on both.
    auto& oldSiblings = SiblingList();
    oldSiblings.erase(std::remove(oldSiblings.begin(), oldSiblings.end(), this), oldSiblings.end());
    Scene& oldScene = _object->GetScene();
    Scene& newScene = parent != nullptr ? parent->GetObject().GetScene() : oldScene;
    if (&newScene != &oldScene)
    {
        Lifecycle::MoveToScene(*_object, newScene);
    }
    _parent = parent;
    SiblingList().push_back(this);

    if (keepWorldPose)
    {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vector3 parentScale = parent != nullptr ? parent->LossyScale() : Vector3(1.0f);
        // World scale 4 under a parent scale of 2 gives a local scale of 2. This writes the field
        // directly and relies on the Touch below for the stamp.
        _localScale = Vector3(parentScale.x != 0.0f ? worldScale.x / parentScale.x : 0.0f,
                              parentScale.y != 0.0f ? worldScale.y / parentScale.y : 0.0f,
                              parentScale.z != 0.0f ? worldScale.z / parentScale.z : 0.0f);
    }
    // Needed even when the local pose is unchanged, because a new chain of parents means a new
    // world pose. It also makes the stamp that the loop below gives to the old ancestors.
    Touch();
    // The hierarchy it left changed too.
    for (Transform* at = oldParent; at != nullptr; at = at->_parent)
    {
        at->_subtreeVersion = _version;
    }
    // Comes last, when the parent link and both sibling lists agree again.
    Lifecycle::RefreshActivation(*_object);
}

Transform* Transform::Find(std::string_view name) const
{
    // All direct children are compared before any grandchild, so a direct child wins over a deeper
    // match under an earlier sibling.
    for (Transform* child : _children)
    {
        if (child->GetObject().Name() == name)
        {
            return child;
        }
    }
    for (Transform* child : _children)
    {
        if (Transform* found = child->Find(name))
        {
            return found;
        }
    }
    return nullptr;
}

int Transform::SiblingIndex() const
{
    const auto& siblings = SiblingList();
    const auto it = std::find(siblings.begin(), siblings.end(), this);
    return static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index)
{
    auto& siblings = SiblingList();
    // Removed first, so the index counts the other siblings only: moving a to 1 in [a, b, c] gives
    // [b, a, c].
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, this);
    Touch();
}

void Transform::SetAsLastSibling()
{
    // The size still counts this transform, so it is one too high after the removal; the clamp
    // brings it to the end.
    SetSiblingIndex(static_cast<int>(SiblingList().size()));
}

void Transform::SetAsFirstSibling()
{
    SetSiblingIndex(0);
}

bool Transform::IsChildOf(const Transform& ancestor) const
{
    for (const Transform* at = this; at != nullptr; at = at->_parent)
    {
        if (at == &ancestor)
        {
            return true;
        }
    }
    return false;
}

Transform& Transform::Root()
{
    Transform* at = this;
    while (at->_parent != nullptr)
    {
        at = at->_parent;
    }
    return *at;
}

void Transform::Touch()
{
    // One counter for every transform: a write anywhere in a chain makes the chain's newest stamp
    // newer than anything recorded before it.
    static uint64_t lastStamp = 0;
    _version = ++lastStamp;
    // The new stamp is the highest so far, so plain assignment keeps each ancestor's maximum.
    for (Transform* at = this; at != nullptr; at = at->_parent)
    {
        at->_subtreeVersion = _version;
    }
}

uint64_t Transform::SubtreeStamp() const
{
    // ChangeStamp covers this transform and its ancestors, _subtreeVersion everything below, so no
    // child has to be visited.
    return std::max(ChangeStamp(), _subtreeVersion);
}

uint64_t Transform::ChangeStamp() const
{
    uint64_t stamp = 0;
    for (const Transform* at = this; at != nullptr; at = at->_parent)
    {
        // Touch does not write to descendants, so a moved parent is noticed here: own stamp 5 and
        // parent stamp 9 give 9.
        stamp = std::max(stamp, at->_version);
    }
    return stamp;
}

} // namespace engine
