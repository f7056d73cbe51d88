#include "game/feel/help_texts.h"

#include "engine/platform/content_folder.h"

#include "engine/core/json_fields.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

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
    const std::string file = "content/texts/help_" + name + ".json";
    std::ifstream in(engine::ContentPath("texts/help_" + name + ".json"), std::ios::binary);
    if (!in)
    {
        texts.m_error = file + " cannot be read";
        return texts;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<engine::JsonFieldError> errors;
    const nlohmann::json document = engine::ParseJson(text.str(), file, errors);
    const engine::JsonFields root(document, "", file, errors);
    if (errors.empty() && !root.IsObject())
    {
        root.ErrorHere("must hold one object");
    }
    if (errors.empty())
    {
        root.AllowOnly({"steps"});
        texts.m_steps = root.Texts("steps");
        if (errors.empty() &&
            (texts.m_steps.empty() || texts.m_steps.size() > static_cast<size_t>(kHelpStepsMax)))
        {
            root.Error("steps", "must be an array of 1 to " + std::to_string(kHelpStepsMax) + " texts");
        }
    }
    // The panel shows all its steps or none: a half-read file would skip a step of the lesson.
    if (!errors.empty())
    {
        texts.m_error = errors.front().Describe();
        texts.m_steps.clear();
    }
    return texts;
}

} // namespace Gribo::feel
