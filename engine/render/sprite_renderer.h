// Sprites and text placed in the 3D world. A SpriteRenderer draws its sprite in the object's x-y
// plane, centred, one sprite unit per world unit, facing -z like a quad. A TextLabel3D draws a line
// or block of text the same way; m_characterSize is the height of one em in world units.
#pragma once

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/text_layout.h"

#include <string>

namespace engine {

class SpriteRenderer : public Renderer
{
public:
    SpriteRenderer() { m_castShadows = false; }
    explicit SpriteRenderer(SpritePtr sprite) : _sprite(std::move(sprite)) { m_castShadows = false; }

    const SpritePtr& GetSprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite) { _sprite = std::move(sprite); }

    Color m_color{1.0f};
    bool m_flipX = false;
    bool m_flipY = false;

    Bounds WorldBounds() const override;

private:
    SpritePtr _sprite;
};

class TextLabel3D : public Renderer
{
public:
    TextLabel3D() { m_castShadows = false; }

    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

    Color m_color{1.0f};
    FontStyle m_font = FontStyle::Bold;
    /// World units per em.
    float m_characterSize = 0.25f;
    TextAnchor m_anchor = TextAnchor::MiddleCenter;

    Bounds WorldBounds() const override;

private:
    std::string _text;
};

} // namespace engine
