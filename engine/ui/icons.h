// The game's icons as vector drawings (no bitmaps): each is a sprite of shapes in a unit square,
// drawn from the shapes' outlines so it stays crisp at every size. Drawn in white and darker
// shades of it, so an Image's colour tints the whole icon.
#pragma once

#include "engine/render/sprite.h"

namespace engine {

enum class Icon
{
    Home,
    Map,
    Back,
    ArrowLeft,
    ArrowRight,
    ArrowUp,
    ArrowDown,
    Settings,
    Pause,
    Play,
    Link,
    Trophy,
    Rosette,
    Coin,
    Portal,
    Harvester,
    Hammer,
    Trigger,
    Super,
    /// Cracked screen glass: a starburst with concentric breaks, thin white lines on nothing.
    /// Three different drawings, so successive cracks do not repeat.
    Crack,
    Crack2,
    Crack3,
};

inline constexpr int kIconCount = static_cast<int>(Icon::Crack3) + 1;

/// The shared sprite of an icon (made once per run).
SpritePtr IconSprite(Icon icon);
const char* IconName(Icon icon);

} // namespace engine
