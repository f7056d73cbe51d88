// A problem found while reading an animation file: which file, where in it (a field path such as
// "layers[0].states[2].speed") and what is wrong. A file with any error is refused whole, so a
// caller that gets errors back knows that nothing of that file was kept.
#pragma once

#include <string>

namespace engine {

struct AnimationLoadError
{
    std::string m_file;
    std::string m_field;
    std::string m_message;

    /// "button.json: layers[0].states[1].clip: no clip named ..."
    std::string Describe() const
    {
        return m_file + ": " + (m_field.empty() ? std::string() : m_field + ": ") + m_message;
    }
};

} // namespace engine
