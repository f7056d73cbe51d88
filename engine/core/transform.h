// The pose of a scene object in its parent's space, and the hierarchy (parent, children in sibling
// order). World values are derived from the parent chain on every read, so they are never stale.
// Setters refuse non-finite values with a log line and keep the old pose.
#pragma once

#include "engine/core/handle.h"
#include "engine/math/math_types.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

class Transform final : public Handled
{
public:
    explicit Transform(SceneObject& owner) : _object(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& GetObject() const { return *_object; }

    const Vector3& LocalPosition() const { return _localPosition; }
    const Quaternion& LocalRotation() const { return _localRotation; }
    const Vector3& LocalScale() const { return _localScale; }
    void SetLocalPosition(const Vector3& position);
    void SetLocalRotation(const Quaternion& rotation);
    void SetLocalScale(const Vector3& scale);
    /// Euler angles of the local rotation in degrees, read back in 0..360.
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& anglesDeg);

    Vector3 Position() const;
    Quaternion Rotation() const;
    /// Product of the scales down the chain (rotations ignored, as a lossy approximation).
    Vector3 LossyScale() const;
    Vector3 EulerAngles() const;
    void SetPosition(const Vector3& position);
    void SetRotation(const Quaternion& rotation);
    void SetEulerAngles(const Vector3& anglesDeg);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 Right() const;
    Vector3 Up() const;
    Vector3 Forward() const;

    /// Local-to-world matrix (translation, rotation, scale of the whole chain).
    Matrix4 LocalToWorldMatrix() const;
    Vector3 TransformPoint(const Vector3& localPoint) const;
    Vector3 InverseTransformPoint(const Vector3& worldPoint) const;
    /// Direction only (no scale): Rotation() * direction.
    Vector3 TransformDirection(const Vector3& localDirection) const;
    Vector3 InverseTransformDirection(const Vector3& worldDirection) const;

    /// Turns the object by Euler angles about its own axes, or about the world axes.
    void Rotate(const Vector3& anglesDeg, bool worldSpace = false);
    void Translate(const Vector3& offset, bool worldSpace = false);

    Transform* Parent() const { return _parent; }
    /// Moves the object under parent (nullptr: to the scene's root), last among its siblings. With
    /// keepWorldPose the world position, rotation and scale stay as they are.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    const std::vector<Transform*>& Children() const { return _children; }
    size_t ChildCount() const { return _children.size(); }
    Transform* Child(size_t index) const { return index < _children.size() ? _children[index] : nullptr; }
    /// The first child (depth-first) with that name, or nullptr.
    Transform* Find(std::string_view name) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform& ancestor) const;
    Transform& Root();

    /// Grows whenever this pose, an ancestor's pose or the chain of parents changes; physics uses it
    /// to notice teleports.
    uint64_t ChangeStamp() const;
    /// Grows as ChangeStamp does and also whenever anything below changes (a pose, a parent, a
    /// child leaving): one comparison tells that nothing in a whole hierarchy moved.
    uint64_t SubtreeStamp() const;

private:
    friend class SceneObject;
    friend class Scene;
    friend class Engine;

    std::vector<Transform*>& SiblingList() const;
    void Touch();

    SceneObject* _object;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vector3 _localPosition{0.0f};
    Quaternion _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 _localScale{1.0f};
    uint64_t _version = 0;
    /// The newest _version in this transform's subtree.
    uint64_t _subtreeVersion = 0;
};

} // namespace engine
