// The frames-per-second figure of the fps display: frames counted over half a second of real time,
// so the label changes twice a second rather than flickering every frame.
#pragma once

#include <string>

namespace Gribo {

class FpsCounter
{
public:
    static constexpr double kWindowSeconds = 0.5;

    /// One frame that took realSeconds.
    void Frame(double realSeconds);
    /// "60 fps"; "-- fps" until the first half second has passed.
    const std::string& Text() const { return _text; }

private:
    double _elapsed = 0.0;
    int _frames = 0;
    std::string _text = "-- fps";
};

} // namespace Gribo
