// Pieces the menu screens are built from, on top of the shared UI kit: a screen's root with its
// animator, the dimmed backdrop and card every overlay screen shows, a volume slider, the home
// screen's background grid. Sizes are canvas units of the portrait reference resolution.
#pragma once

#include "engine/anim/animator.h"
#include "engine/render/sprite.h"
#include "game/scenes/ui_kit.h"

#include <string>
#include <string_view>

namespace engine {
class SceneObject;
class Slider;
class Transform;
} // namespace engine

namespace Gribo::menu_parts {

/// The canvas-covering root of a screen, its Animator first (playing the named controller).
engine::SceneObject& MakeScreenRoot(engine::Transform& canvas, std::string name, std::string_view controller,
                                    engine::AnimatorUpdateMode mode);
/// An Animator playing the named controller of the animation service (none without the service).
engine::Animator& AddAnimator(engine::SceneObject& object, std::string_view controller,
                              engine::AnimatorUpdateMode mode);

/// A dim full-screen backdrop that takes every press, and a card over it; returns the card.
engine::Transform& MakeBackdropAndCard(engine::Transform& screen, engine::Vector2 cardSize,
                                       engine::Vector2 cardPosition = engine::Vector2(0.0f));

/// The green back button of an overlay screen, at horizontal offset x from the card's bottom centre.
/// Escape presses it while it is shown.
ButtonRef MakeBackButton(engine::Transform& card, float x, bool startActive = true);

/// A round blue page arrow.
ButtonRef MakeArrowButton(engine::Transform& card, const char* name, engine::Icon icon,
                          const ui::Placement& placement);

/// The small dim header of a card ("Settings", "About").
void MakeCardHeader(engine::Transform& card, const std::string& text);

/// A horizontal slider from 0.0001 (-80 dB) to 1, with its track, fill and round handle.
engine::Slider& MakeVolumeSlider(engine::Transform& parent, std::string name, const ui::Placement& placement,
                                 engine::Color fillColor);

/// A lattice of thin lines in the unit square, for stretching over the whole screen.
engine::SpritePtr GridSprite(int columns, int rows, engine::Vector2 lineWidth);

} // namespace Gribo::menu_parts
