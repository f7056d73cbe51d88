/*
 * Looks up the ids of four shader properties from their names when a ShaderID is constructed and
 * stores them in public fields, which hold 0 until InitIDs has run.
 */
#include "game/flow/shader_id.h"

#include "engine/render/shader_property.h"

namespace Gribo {

ShaderID::ShaderID()
{
    if (!_isInitialized)
    {
        InitIDs();
        _isInitialized = true;
    }
}

void ShaderID::InitIDs()
{
    m_LinearGradientColor = ConvertToId(kLinearGradientColorName);
    m_SkyboxGradientTop = ConvertToId(kSkyboxGradientTopName);
    m_SkyboxGradientBottom = ConvertToId(kSkyboxGradientBottomName);
    m_LinearGradient2Tint = ConvertToId(kLinearGradient2TintName);
}

int ShaderID::ConvertToId(std::string_view name)
{
    return engine::ShaderPropertyToId(name);
}

} // namespace Gribo
