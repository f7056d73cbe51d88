// A behaviour is a component with game logic: Start before its first update, Update, LateUpdate
// and FixedUpdate while enabled and active, contact and trigger callbacks (delivered even while the
// behaviour is disabled), timed sequences and delayed calls of its own methods by name.
// Delayed calls survive disabling and deactivation; only CancelInvoke or destruction stops them.
#pragma once

#include "engine/core/component.h"
#include "engine/core/sequence.h"

#include <string_view>

namespace engine {

class Collider;
class Collision;

class Behaviour : public Component
{
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other);
    ~Behaviour() override;
    Behaviour* AsBehaviour() final { return this; }

    // Physics callbacks: called on every behaviour of the object, disabled ones included.
    virtual void OnContactBegin(const Collision&) {}
    virtual void OnContactStay(const Collision&) {}
    virtual void OnContactEnd(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    /// Runs the sequence up to its first wait. Fails with an error log when the object is inactive.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle handle);
    void StopAllSequences();
    int RunningSequenceCount() const;

    /// Calls the registered method of that name after delaySeconds of game time (negative = 0).
    void Invoke(std::string_view method, float delaySeconds);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;

    bool HasStarted() const { return _started; }

protected:
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}

private:
    friend class Engine;
    friend class Lifecycle;

    bool _started = false;
    uint64_t _startSerial = 0;
    size_t _registryIndex = static_cast<size_t>(-1);
};

} // namespace engine
