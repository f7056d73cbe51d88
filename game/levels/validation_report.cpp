/*
 * Builds one prefixed text line per error as it is reported, looking up class names already
 * registered for the object.
 */
#include "game/levels/validation_report.h"

#include <algorithm>

namespace Gribo {

void ValidationReport::SetObjectClass(int objectId, std::string className)
{
    _classes.emplace_back(objectId, std::move(className));
}

void ValidationReport::Error(int objectId, std::string property, std::string message)
{
    std::string line = _file + ":";
    if (objectId != 0)
    {
        line += " object " + std::to_string(objectId);
        // Searching from the back makes the latest name for an id win when it was set twice.
        const auto it = std::find_if(_classes.rbegin(), _classes.rend(),
                                     [objectId](const auto& entry) { return entry.first == objectId; });
        if (it != _classes.rend() && !it->second.empty())
        {
            line += " (" + it->second + ")";
        }
    }
    else if (!property.empty())
    {
        line += " map";
    }
    if (!property.empty())
    {
        line += " property '" + property + "'";
    }
    // Nothing was added after "FILE:" for a map error without a property, so it reads "FILE:
    // message"; otherwise a second colon follows the place.
    line += (line.size() == _file.size() + 1 ? " " : ": ") + message;
    _lines.push_back(std::move(line));
}

std::string ValidationReport::Text() const
{
    std::string text;
    for (const std::string& line : _lines)
    {
        text += line;
        text += '\n';
    }
    return text;
}

} // namespace Gribo
