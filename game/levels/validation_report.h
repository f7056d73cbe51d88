// The problems found in one level file, each naming the object and the property, so an author can
// find them in the editor. A level with any error is refused whole.
#pragma once

#include <string>
#include <vector>

namespace Gribo {

class ValidationReport
{
public:
    explicit ValidationReport(std::string file = {}) : _file(std::move(file)) {}

    /// objectId 0 is the map itself; property may be empty.
    void Error(int objectId, std::string property, std::string message);
    /// Names the object's class in the line; Error calls made after this for the same id use it.
    void SetObjectClass(int objectId, std::string className);

    bool Ok() const { return _lines.empty(); }
    /// One line per error: "FILE: object 12 (Coin) property 'points': must be at least 1".
    std::string Text() const;
    const std::vector<std::string>& Lines() const { return _lines; }
    const std::string& File() const { return _file; }

private:
    std::string _file;
    std::vector<std::pair<int, std::string>> _classes;
    std::vector<std::string> _lines;
};

} // namespace Gribo
