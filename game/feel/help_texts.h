// The texts of a help panel, one file per panel in content/texts ("help_<name>.json"): an object
// with "steps", an array of one to three texts, one per step of the panel.
#pragma once

#include <string>
#include <vector>

namespace Gribo::feel {

inline constexpr int kHelpStepsMax = 3;

struct HelpTexts
{
    std::vector<std::string> m_steps;
    /// Empty when the file was read whole; otherwise what is wrong, naming the file.
    std::string m_error;
};

/// Reads content/texts/help_<name>.json; a name with anything but letters, digits, '_' and '-' is refused.
HelpTexts LoadHelpTexts(const std::string& name);

} // namespace Gribo::feel
