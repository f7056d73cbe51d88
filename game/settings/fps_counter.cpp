/*
 * Counts frames and real time until the window is full, then writes their rounded quotient: 31
 * frames in 0.51 s read "61 fps".
 */
#include "game/settings/fps_counter.h"

#include <cmath>

namespace Gribo {

void FpsCounter::Frame(double realSeconds)
{
    _elapsed += realSeconds > 0.0 ? realSeconds : 0.0;
    ++_frames;
    if (_elapsed < kWindowSeconds)
    {
        return;
    }
    _text = std::to_string(static_cast<long>(std::lround(_frames / _elapsed))) + " fps";
    _elapsed = 0.0;
    _frames = 0;
}

} // namespace Gribo
