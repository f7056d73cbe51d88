// ButtonSetIcon: a button that leads back where the player came from shows, each time it is shown,
// the home icon while the game is at home and the level icon anywhere else.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/render/sprite.h"

namespace engine {
class Image;
}

namespace Gribo {

class ButtonSetIcon final : public engine::Behaviour
{
public:
    ButtonSetIcon() = default;
    ButtonSetIcon(engine::SpritePtr spriteHome, engine::SpritePtr spriteLevel,
                  engine::Ref<engine::Image> image)
        : _spriteHome(std::move(spriteHome)), _spriteLevel(std::move(spriteLevel)), _image(image)
    {}
    ButtonSetIcon(const ButtonSetIcon& other)
        : Behaviour(other), _spriteHome(other._spriteHome), _spriteLevel(other._spriteLevel),
          _image(other._image)
    {}

protected:
    void OnEnable() override;

private:
    engine::SpritePtr _spriteHome;
    engine::SpritePtr _spriteLevel;
    engine::Ref<engine::Image> _image;
};

} // namespace Gribo
