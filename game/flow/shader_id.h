// The shader property identifiers the game's materials are read and written by. One ShaderID asset
// lives in the engine's asset registry; it converts the property names once, when it is created,
// and every behaviour that references it reads the same numbers for the rest of the run.
#pragma once

#include <string_view>

namespace Gribo {

class ShaderID
{
public:
    static constexpr std::string_view kLinearGradientColorName = "Color_08915fb32baa483f9216faf332859dbc";
    static constexpr std::string_view kSkyboxGradientTopName = "_Top";
    static constexpr std::string_view kSkyboxGradientBottomName = "_Bottom";
    static constexpr std::string_view kLinearGradient2TintName = "TintRef";

    ShaderID();

    bool p_isInitialized() const { return _isInitialized; }

    /// Colour of the linear-gradient atmosphere material.
    int m_LinearGradientColor = 0;
    /// Top and bottom colours of the gradient sky material.
    int m_SkyboxGradientTop = 0;
    int m_SkyboxGradientBottom = 0;
    /// Tint of the map's island effect material.
    int m_LinearGradient2Tint = 0;

private:
    void InitIDs();
    static int ConvertToId(std::string_view name);

    bool _isInitialized = false;
};

} // namespace Gribo
