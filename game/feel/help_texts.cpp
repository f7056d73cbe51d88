#include "game/feel/help_texts.h"

#include "engine/platform/content_folder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>

namespace Gribo::feel {
namespace {

bool IsPlainName(const std::string& name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '_' || c == '-';
    });
}

} // namespace

HelpTexts LoadHelpTexts(const std::string& name)
{
    HelpTexts texts;
    // The name comes from a level file: it may only pick a file of the texts folder.
    if (!IsPlainName(name))
    {
        texts.m_error = "\"" + name + "\" is not a help text name (letters, digits, '_' and '-' only)";
        return texts;
    }
    const std::string file = "help_" + name + ".json";
    std::ifstream in(engine::ContentPath("texts/" + file));
    if (!in)
    {
        texts.m_error = "content/texts/" + file + " cannot be read";
        return texts;
    }
    const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    const auto steps = root.is_object() ? root.find("steps") : root.end();
    if (root.is_discarded() || !root.is_object() || steps == root.end() || !steps->is_array() ||
        steps->empty() || steps->size() > static_cast<size_t>(kHelpStepsMax))
    {
        texts.m_error = "content/texts/" + file + ": \"steps\" must be an array of 1 to 3 texts";
        return texts;
    }
    for (const nlohmann::json& step : *steps)
    {
        if (!step.is_string())
        {
            texts.m_error = "content/texts/" + file + ": every step must be a text";
            texts.m_steps.clear();
            return texts;
        }
        texts.m_steps.push_back(step.get<std::string>());
    }
    return texts;
}

} // namespace Gribo::feel
