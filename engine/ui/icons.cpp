/*
 * Describes each icon as a list of simple shapes in a unit square with y pointing up, and turns
 * that list into a sprite the first time the icon is asked for. IconSprite looks in its cache and
 * on a miss hands the shapes from Build to Sprite::FromShapes, with the text from IconName. Build
 * picks the drawing in one switch; arrows, the star and the cracks come from helpers that place
 * their points with Polar. The cache, the name table and the switch all depend on the Icon enum,
 * so a new icon needs a name and a case as well.
 */
#include "engine/ui/icons.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

using Shape = ShapePrimitive;
using Shapes = std::vector<ShapePrimitive>;

constexpr float kPi = 3.14159265f;
// An opaque grey for secondary parts, and below it a black at 35 % opacity for details laid over
// shapes listed earlier in the same icon.
const Color kShade{0.72f, 0.72f, 0.72f, 1.0f};
const Color kDark{0.0f, 0.0f, 0.0f, 0.35f};

// Angles are in degrees, counter-clockwise from the right: radius 0.4 at 90 degrees from (0.5,
// 0.5) gives (0.5, 0.9). Negative angles and angles past 360 work too, and the callers use both.
Vector2 Polar(const Vector2& center, float radius, float angleDeg)
{
    return center + radius * Vector2(std::cos(angleDeg * kPi / 180.0f), std::sin(angleDeg * kPi / 180.0f));
}

// An arrow pointing along angleDeg (0 = right), centred in the square.
Shapes Arrow(float angleDeg)
{
    const Vector2 c(0.5f);
    const Vector2 tip = Polar(c, 0.4f, angleDeg);
    const Vector2 back = Polar(c, 0.02f, angleDeg);
    // For angle 0 the tip is at (0.9, 0.5) and the head's base runs from (0.52, 0.8) to (0.52,
    // 0.2). The shaft goes from x 0.12 to 0.55, 0.03 past that base, so the two overlap rather
    // than just touch.
    return {Shape::Triangle(tip, Polar(back, 0.3f, angleDeg + 90.0f), Polar(back, 0.3f, angleDeg - 90.0f)),
            Shape::Segment(Polar(c, 0.38f, angleDeg + 180.0f), Polar(c, 0.05f, angleDeg), 0.16f)};
}

// Five arms and a disc over their bases: shapes that only touch would leave a faint seam where
// both edges are smoothed, so the disc overlaps every inner edge.
Shapes Star(const Vector2& c, float outer, float inner)
{
    Shapes shapes;
    for (int i = 0; i < 5; ++i)
    {
        // The first arm points straight up, the others follow every 72 degrees. Base corners lie
        // 36 degrees to either side, so neighbours share one: 90 + 36 and 162 - 36 are both 126.
        const float a = 90.0f + 72.0f * static_cast<float>(i);
        shapes.push_back(
            Shape::Triangle(Polar(c, outer, a), Polar(c, inner, a - 36.0f), Polar(c, inner, a + 36.0f)));
    }
    // The disc passes through the base corners, while the middle of each base lies only about 0.81
    // of the inner radius from the centre, so it covers all five bases.
    shapes.push_back(Shape::Circle(c, inner));
    return shapes;
}

// A fixed little generator (xorshift): the crack drawings come out the same in every run and take
// nothing from the game's seeded random numbers.
class Jitter
{
public:
    // The multiplication wraps at 32 bits and spreads small seeds far apart. Xorshift never leaves
    // a state of zero, and the added 1 keeps seed 0 from starting there.
    explicit Jitter(uint32_t seed) : _state(seed * 2654435761u + 1u) {}
    float Between(float lo, float hi)
    {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        // The top 24 bits fit a float exactly, so the fraction runs from 0 to just below 1.
        return lo + (hi - lo) * static_cast<float>(_state >> 8) / static_cast<float>(1u << 24);
    }

private:
    uint32_t _state;
};

// Glass struck at one point: cracks run out from it in wavering lines that thin as they go, some
// fork, and bowed chords between neighbouring cracks near the impact mark the concentric breaks.
Shapes Crack(uint32_t seed, int rays)
{
    constexpr int kSteps = 5;
    // All randomness below comes from this one generator in call order, so adding, removing or
    // moving a draw changes everything drawn after it.
    Jitter jitter(seed);
    const Vector2 impact(0.5f + jitter.Between(-0.05f, 0.05f), 0.5f + jitter.Between(-0.05f, 0.05f));
    std::vector<std::array<Vector2, kSteps + 1>> paths(static_cast<size_t>(rays));
    Shapes shapes;
    for (int i = 0; i < rays; ++i)
    {
        // Cracks are spread evenly, then shifted. With 9 rays they are 40 degrees apart, and
        // shifts of up to 14 each still leave 12 between neighbours; with 11 rays just under 5
        // remain.
        const float heading =
            360.0f * static_cast<float>(i) / static_cast<float>(rays) + jitter.Between(-14.0f, 14.0f);
        // Most cracks run nearly to the edge, a few stop short.
        const float length = jitter.Between(0.0f, 1.0f) < 0.25f ? jitter.Between(0.18f, 0.28f) : 0.43f;
        auto& path = paths[static_cast<size_t>(i)];
        path[0] = impact;
        for (int k = 1; k <= kSteps; ++k)
        {
            // The wobble is added to the fixed heading, not to the previous step's angle, so a
            // crack wavers but does not curl away.
            const float angle = heading + jitter.Between(-7.0f, 7.0f);
            // The clamp keeps points inside the square: an impact at 0.55 plus a length of 0.43
            // would reach 0.98.
            path[k] = glm::clamp(Polar(path[k - 1], length / kSteps, angle), Vector2(0.03f), Vector2(0.97f));
            // Tapers from 0.032 on the first step to 0.012 on the fifth.
            const float width = 0.037f - 0.005f * static_cast<float>(k);
            shapes.push_back(Shape::Segment(path[k - 1], path[k], width));
        }
        if (jitter.Between(0.0f, 1.0f) < 0.35f)
        {
            // The draw stays below 2, so the cast gives 0 or 1 and the fork leaves from point 2 or
            // 3, partway along the crack.
            const int from = 2 + static_cast<int>(jitter.Between(0.0f, 2.0f));
            // Picking the side apart from the angle keeps each fork at least 25 degrees off the
            // crack's heading.
            const float side = jitter.Between(-1.0f, 1.0f) < 0.0f ? -1.0f : 1.0f;
            const Vector2 fork = glm::clamp(Polar(path[from], jitter.Between(0.08f, 0.16f),
                                                  heading + side * jitter.Between(25.0f, 50.0f)),
                                            Vector2(0.03f), Vector2(0.97f));
            shapes.push_back(Shape::Segment(path[from], fork, 0.015f));
        }
    }
    // A second pass, because a chord needs the finished path of the next crack too. The ring
    // number is also the index of the path point, so it must not exceed kSteps.
    for (int ring = 1; ring <= 3; ++ring)
    {
        for (int i = 0; i < rays; ++i)
        {
            // Concentric breaks are never whole: chords go missing, more of them further out.
            if (jitter.Between(0.0f, 1.0f) < 0.25f * static_cast<float>(ring - 1) + 0.1f)
            {
                continue;
            }
            const Vector2 a = paths[static_cast<size_t>(i)][ring];
            // The modulo joins the last crack to the first and closes the ring.
            const Vector2 b = paths[static_cast<size_t>((i + 1) % rays)][ring];
            const Vector2 outward = (a + b) * 0.5f - impact;
            // Moves the chord's middle by -5 % to +12 % of its distance from the impact, so most
            // chords bow outward. Two straight segments through that point make the bend.
            const Vector2 middle = (a + b) * 0.5f + outward * jitter.Between(-0.05f, 0.12f);
            shapes.push_back(Shape::Segment(a, middle, 0.016f));
            shapes.push_back(Shape::Segment(middle, b, 0.016f));
        }
    }
    shapes.push_back(Shape::Circle(impact, 0.035f, 0.02f));
    return shapes;
}

// Each enumerator has its own case and there is no default, which lets compilers warn about one
// that was forgotten. A value outside the enum gets an empty list.
Shapes Build(Icon icon)
{
    switch (icon)
    {
    case Icon::Home:
        return {Shape::Triangle({0.08f, 0.52f}, {0.5f, 0.9f}, {0.92f, 0.52f}),
                Shape::Box({0.5f, 0.32f}, {0.62f, 0.44f}, 0.03f), Shape::Box({0.72f, 0.76f}, {0.1f, 0.2f}),
                Shape::Box({0.5f, 0.24f}, {0.16f, 0.28f}, 0.04f).Tinted(kDark)};
    case Icon::Map:
        return {Shape::Box({0.22f, 0.48f}, {0.26f, 0.72f}, 0.03f),
                Shape::Box({0.5f, 0.52f}, {0.28f, 0.72f}).Tinted(kShade),
                Shape::Box({0.78f, 0.48f}, {0.26f, 0.72f}, 0.03f),
                Shape::Circle({0.5f, 0.62f}, 0.1f).Tinted(kDark),
                Shape::Triangle({0.41f, 0.58f}, {0.5f, 0.4f}, {0.59f, 0.58f}).Tinted(kDark)};
    case Icon::Back:
    {
        // A U-turn: the arrow head, the upper stroke, a half circle of short strokes, the lower stroke.
        Shapes back{Shape::Triangle({0.08f, 0.68f}, {0.38f, 0.94f}, {0.38f, 0.42f}),
                    Shape::Segment({0.3f, 0.68f}, {0.62f, 0.68f}, 0.15f),
                    Shape::Segment({0.62f, 0.24f}, {0.3f, 0.24f}, 0.15f)};
        for (int i = 0; i < 8; ++i)
        {
            // Eight strokes of 22.5 degrees turn from 90 down to -90. The first starts at (0.62,
            // 0.68), where the upper stroke ends, and the last ends at (0.62, 0.24), where the
            // lower one starts.
            const float a0 = 90.0f - 22.5f * static_cast<float>(i);
            back.push_back(Shape::Segment(Polar({0.62f, 0.46f}, 0.22f, a0),
                                          Polar({0.62f, 0.46f}, 0.22f, a0 - 22.5f), 0.15f));
        }
        return back;
    }
    case Icon::ArrowLeft:
        return Arrow(180.0f);
    case Icon::ArrowRight:
        return Arrow(0.0f);
    case Icon::ArrowUp:
        return Arrow(90.0f);
    case Icon::ArrowDown:
        return Arrow(270.0f);
    case Icon::Settings:
    {
        Shapes gear{Shape::Circle({0.5f, 0.5f}, 0.3f, 0.16f)};
        for (int i = 0; i < 8; ++i)
        {
            const float a = 45.0f * static_cast<float>(i);
            // The angle that places a tooth on the rim also turns it, so each tooth points away
            // from the hub.
            gear.push_back(Shape::Box(Polar({0.5f, 0.5f}, 0.34f, a), {0.16f, 0.15f}, 0.03f, a));
        }
        return gear;
    }
    case Icon::Pause:
        return {Shape::Box({0.33f, 0.5f}, {0.18f, 0.7f}, 0.05f),
                Shape::Box({0.67f, 0.5f}, {0.18f, 0.7f}, 0.05f)};
    case Icon::Play:
        return {Shape::Triangle({0.26f, 0.14f}, {0.26f, 0.86f}, {0.86f, 0.5f})};
    case Icon::Link:
        return {Shape::Circle({0.35f, 0.35f}, 0.22f, 0.09f), Shape::Circle({0.65f, 0.65f}, 0.22f, 0.09f),
                Shape::Segment({0.42f, 0.42f}, {0.58f, 0.58f}, 0.1f)};
    case Icon::Trophy:
        return {Shape::Circle({0.2f, 0.68f}, 0.12f, 0.06f),
                Shape::Circle({0.8f, 0.68f}, 0.12f, 0.06f),
                Shape::Box({0.5f, 0.74f}, {0.5f, 0.2f}, 0.02f),
                Shape::Circle({0.5f, 0.62f}, 0.25f),
                Shape::Box({0.5f, 0.3f}, {0.1f, 0.2f}),
                Shape::Box({0.5f, 0.14f}, {0.44f, 0.1f}, 0.03f),
                Shape::Box({0.5f, 0.84f}, {0.52f, 0.04f}).Tinted(kShade)};
    case Icon::Rosette:
    {
        Shapes rosette{Shape::Triangle({0.3f, 0.06f}, {0.42f, 0.5f}, {0.52f, 0.14f}).Tinted(kShade),
                       Shape::Triangle({0.7f, 0.06f}, {0.48f, 0.14f}, {0.58f, 0.5f}).Tinted(kShade)};
        for (int i = 0; i < 12; ++i)
        {
            // Neighbouring petals are about 0.13 apart with a radius of 0.1, so they overlap; the
            // disc added next fills the space inside them.
            rosette.push_back(Shape::Circle(Polar({0.5f, 0.6f}, 0.26f, 30.0f * static_cast<float>(i)), 0.1f));
        }
        rosette.push_back(Shape::Circle({0.5f, 0.6f}, 0.28f));
        rosette.push_back(Shape::Circle({0.5f, 0.6f}, 0.17f).Tinted(kShade));
        return rosette;
    }
    case Icon::Coin:
        return {Shape::Circle({0.5f, 0.5f}, 0.44f), Shape::Circle({0.5f, 0.5f}, 0.33f, 0.06f).Tinted(kShade),
                Shape::Box({0.5f, 0.5f}, {0.1f, 0.34f}, 0.04f).Tinted(kShade)};
    case Icon::Portal:
        return {Shape::Circle({0.5f, 0.5f}, 0.44f, 0.09f),
                Shape::Circle({0.5f, 0.5f}, 0.3f, 0.07f).Tinted(kShade), Shape::Circle({0.5f, 0.5f}, 0.15f)};
    case Icon::Harvester:
    {
        Shapes wheat{Shape::Segment({0.5f, 0.08f}, {0.5f, 0.9f}, 0.07f)};
        for (int i = 0; i < 4; ++i)
        {
            // Four pairs of grains at heights 0.4, 0.53, 0.66 and 0.79, mirrored about the stalk
            // at x 0.5 with opposite tilts.
            const float y = 0.4f + 0.13f * static_cast<float>(i);
            wheat.push_back(Shape::Box({0.39f, y}, {0.2f, 0.1f}, 0.05f, 35.0f));
            wheat.push_back(Shape::Box({0.61f, y}, {0.2f, 0.1f}, 0.05f, -35.0f));
        }
        return wheat;
    }
    case Icon::Hammer:
        return {Shape::Box({0.45f, 0.42f}, {0.13f, 0.7f}, 0.05f, -40.0f),
                Shape::Box({0.66f, 0.68f}, {0.5f, 0.24f}, 0.04f, -40.0f)};
    case Icon::Trigger:
        // The second triangle is the first turned half a circle about the centre (each coordinate
        // becomes 1 minus itself), so change both together. The box bridges the middle.
        return {Shape::Triangle({0.6f, 0.95f}, {0.22f, 0.42f}, {0.56f, 0.42f}),
                Shape::Triangle({0.44f, 0.58f}, {0.78f, 0.58f}, {0.4f, 0.05f}),
                Shape::Box({0.5f, 0.5f}, {0.3f, 0.16f}, 0.0f, -55.0f)};
    case Icon::Super:
        return Star({0.5f, 0.48f}, 0.46f, 0.2f);
    case Icon::Crack:
        // The first argument is the seed that fixes the drawing, the second the number of main
        // cracks.
        return Crack(1, 9);
    case Icon::Crack2:
        return Crack(2, 8);
    case Icon::Crack3:
        return Crack(3, 11);
    }
    return {};
}

} // namespace

const char* IconName(Icon icon)
{
    // Must stay in the order of the enum, since the value is the index and is not checked. A name
    // left out would still compile and leave a null pointer at the end.
    static const std::array<const char*, kIconCount> kNames = {
        "Home",   "Map",     "Back",  "ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "Settings",
        "Pause",  "Play",    "Link",  "Trophy",    "Rosette",    "Coin",    "Portal",    "Harvester",
        "Hammer", "Trigger", "Super", "Crack",     "Crack2",     "Crack3"};
    return kNames[static_cast<size_t>(icon)];
}

SpritePtr IconSprite(Icon icon)
{
    static std::array<SpritePtr, kIconCount> cache;
    // A reference, so the assignment below fills the cache itself. There is no lock: calls must
    // not overlap on different threads.
    SpritePtr& slot = cache[static_cast<size_t>(icon)];
    if (!slot)
    {
        slot = Sprite::FromShapes(IconName(icon), Build(icon));
    }
    return slot;
}

} // namespace engine
