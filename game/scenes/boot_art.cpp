/*
 * Draws the boot screen's marks, face and spinner from circles and strokes placed in a unit square
 * with y pointing up. Each function builds its sprite on the first call, keeps it in a
 * function-local static and returns the same shared sprite afterwards.
 */
#include "game/scenes/boot_art.h"

#include <cmath>

namespace Gribo::boot_art {
namespace {

using Shape = engine::ShapePrimitive;

constexpr float kPi = 3.14159265f;
const engine::Color kInk{0.10f, 0.12f, 0.24f, 1.0f};

engine::Vector2 Polar(engine::Vector2 center, float radius, float angleDeg)
{
    const float a = angleDeg * kPi / 180.0f;
    return center + radius * engine::Vector2(std::cos(a), std::sin(a));
}

} // namespace

engine::SpritePtr CheckMark()
{
    // The strokes share the point (0.42, 0.28), the low corner of the tick.
    static const engine::SpritePtr sprite =
        engine::Sprite::FromShapes("boot_check", {Shape::Segment({0.2f, 0.52f}, {0.42f, 0.28f}, 0.14f),
                                                  Shape::Segment({0.42f, 0.28f}, {0.82f, 0.74f}, 0.14f)});
    return sprite;
}

engine::SpritePtr CrossMark()
{
    static const engine::SpritePtr sprite =
        engine::Sprite::FromShapes("boot_cross", {Shape::Segment({0.24f, 0.24f}, {0.76f, 0.76f}, 0.14f),
                                                  Shape::Segment({0.24f, 0.76f}, {0.76f, 0.24f}, 0.14f)});
    return sprite;
}

engine::SpritePtr SadFace()
{
    static const engine::SpritePtr sprite = [] {
        std::vector<Shape> shapes{Shape::Circle({0.5f, 0.5f}, 0.48f),
                                  Shape::Circle({0.34f, 0.62f}, 0.06f).Tinted(kInk),
                                  Shape::Circle({0.66f, 0.62f}, 0.06f).Tinted(kInk)};
        // The frown: short strokes along the top of a circle below the eyes.
        const engine::Vector2 centre{0.5f, 0.12f};
        // Five strokes, starting at 55, 69, 83, 97 and 111 degrees, each ending where the next
        // begins, the last at 125. The arc is centred on 90 degrees: its middle reaches y 0.38 and
        // its ends drop to about 0.33, which turns the mouth down.
        for (float a = 55.0f; a < 125.0f; a += 14.0f)
        {
            shapes.push_back(
                Shape::Segment(Polar(centre, 0.26f, a), Polar(centre, 0.26f, a + 14.0f), 0.06f).Tinted(kInk));
        }
        return engine::Sprite::FromShapes("boot_sad_face", std::move(shapes));
    }();
    return sprite;
}

engine::SpritePtr Spinner()
{
    static const engine::SpritePtr sprite = [] {
        std::vector<Shape> shapes;
        constexpr int kDots = 10;
        for (int i = 0; i < kDots; ++i)
        {
            // Runs from 0.25 for the first dot to 1.0 for the last, and sets both opacity and
            // radius, 0.06 growing to 0.09. The outer edge stays within 0.47 of the centre, inside
            // the square.
            const float fade = 0.25f + 0.75f * static_cast<float>(i) / (kDots - 1);
            // Starts at the top and goes clockwise. The 36 degrees are a full turn divided by
            // kDots, so change the two together.
            const float angle = 90.0f - 36.0f * static_cast<float>(i);
            shapes.push_back(Shape::Circle(Polar({0.5f, 0.5f}, 0.38f, angle), 0.05f + 0.04f * fade)
                                 .Tinted(engine::Color(1.0f, 1.0f, 1.0f, fade)));
        }
        return engine::Sprite::FromShapes("boot_spinner", std::move(shapes));
    }();
    return sprite;
}

} // namespace Gribo::boot_art
