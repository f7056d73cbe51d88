// A reflection probe gives shiny materials something to reflect: an environment picture around
// the scene (latitude-longitude layout). By default it is baked from the sky; a custom texture
// replaces the bake. Changes show only after RenderProbe, which bakes again.
#pragma once

#include "engine/core/component.h"
#include "engine/render/texture.h"

namespace engine {

class ReflectionProbe : public Component
{
public:
    const TexturePtr& CustomTexture() const { return _customTexture; }
    /// Used by the next RenderProbe; nullptr goes back to baking the sky.
    void SetCustomTexture(TexturePtr texture) { _customTexture = std::move(texture); }
    /// Bakes the environment now (the custom texture, else the current sky).
    void RenderProbe();
    /// What reflections currently show; nullptr before the first bake.
    const TexturePtr& ProbeTexture() const { return _baked; }
    uint64_t BakeCount() const { return _bakeCount; }

    float m_intensity = 1.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    TexturePtr _customTexture;
    TexturePtr _baked;
    uint64_t _bakeCount = 0;
};

} // namespace engine
