/*
 * Turns a quality level into limits for the renderer, and picks a level for the machine.
 * AutoQuality looks at the renderer's name first and weighs the core count from UsableCores only
 * for a software renderer. QualityName and ParseQuality convert levels to text and back.
 */
#include "engine/render/render_quality.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <sched.h>
#include <thread>

namespace engine {

RenderQuality QualityFor(QualityLevel level)
{
    switch (level)
    {
    case QualityLevel::Low:
        // Half the width and height is a quarter of the pixels: 540 x 960 is drawn at 270 x 480.
        return RenderQuality{0.5f, 1, LightShadows::Hard, 512, true};
    case QualityLevel::Medium:
        return RenderQuality{0.75f, 1, LightShadows::Hard, 1024};
    case QualityLevel::High:
        break;
    }
    return RenderQuality{};
}

bool IsSoftwareRenderer(std::string_view rendererName)
{
    constexpr std::array<std::string_view, 4> kSoftware = {"llvmpipe", "softpipe", "swrast", "Software"};
    for (std::string_view name : kSoftware)
    {
        // The name may stand anywhere in the text, but upper and lower case must match.
        if (rendererName.find(name) != std::string_view::npos)
        {
            return true;
        }
    }
    return false;
}

int UsableCores()
{
    // hardware_concurrency may return 0 when the count is unknown.
    int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0)
    {
        cores = std::max(1, CPU_COUNT(&set));
    }
    // The software renderer draws on this many threads when told to (0: on the caller's alone).
    if (const char* threads = std::getenv("LP_NUM_THREADS"); threads != nullptr && threads[0] != '\0')
    {
        // On 8 cores "4" gives 4 and "32" gives 8; "0" or text that is not a number gives 1.
        cores = std::clamp(std::atoi(threads), 1, cores);
    }
    return cores;
}

QualityLevel AutoQuality(std::string_view rendererName, int cores)
{
    if (!IsSoftwareRenderer(rendererName))
    {
        return QualityLevel::High;
    }
    // Measured on level 1 with the software renderer at 540 x 960: high draws 35 to 40 frames a
    // second on 15 cores, low 45 to 60 on two.
    if (cores >= 12)
    {
        return QualityLevel::High;
    }
    return cores >= 6 ? QualityLevel::Medium : QualityLevel::Low;
}

const char* QualityName(QualityLevel level)
{
    switch (level)
    {
    case QualityLevel::Low:
        return "low";
    case QualityLevel::Medium:
        return "medium";
    case QualityLevel::High:
        break;
    }
    return "high";
}

std::optional<QualityLevel> ParseQuality(std::string_view text)
{
    for (QualityLevel level : {QualityLevel::Low, QualityLevel::Medium, QualityLevel::High})
    {
        // Comparing with QualityName keeps both directions in step; the match is exact, so "High"
        // is refused.
        if (text == QualityName(level))
        {
            return level;
        }
    }
    return std::nullopt;
}

} // namespace engine
