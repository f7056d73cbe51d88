// A fresh, empty folder for one test, removed with everything in it when the object goes.
#pragma once

#include <string>

namespace testing_support {

class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    /// The folder, without a trailing separator (as the game's data folder is given).
    const std::string& Path() const { return _path; }
    /// Path() + "/" + name.
    std::string File(const std::string& name) const { return _path + "/" + name; }

private:
    std::string _path;
};

} // namespace testing_support
