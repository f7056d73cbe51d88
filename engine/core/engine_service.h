// An engine layer (physics, audio, animation, rendering, input) plugs into the frame through a
// service: one object per engine, called at fixed points of every frame in the order of the
// services' priorities (lower first). Services never own scene objects; their components register
// with them in OnEnable and leave in OnDisable.
#pragma once

namespace engine {

class Engine;
class Scene;

class EngineService
{
public:
    virtual ~EngineService() = default;

    /// Before the physics steps: read input and window events.
    virtual void OnFrameStart(Engine&) {}
    /// After the behaviours' FixedUpdate of one physics step (physics steps here, then reports).
    virtual void OnFixedStep(Engine&) {}
    /// After Update and the timed sequences: animators advance and fire their events.
    virtual void OnAnimate(Engine&) {}
    /// After LateUpdate and destruction: draw.
    virtual void OnRender(Engine&) {}
    /// After the end-of-frame waits.
    virtual void OnFrameEnd(Engine&) {}
    /// A scene is about to be destroyed (its behaviours are already disabled).
    virtual void OnSceneUnloading(Engine&, Scene&) {}
};

} // namespace engine
