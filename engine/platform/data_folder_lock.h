// The lock on a data folder: one game at a time writes a folder's save files. The game takes it at
// start and holds it for the whole run; tools that write save files take it for their write and
// refuse while a game holds it. An advisory lock on a file in the folder, released by the system
// when the holder exits, even after a crash.
#pragma once

#include <string>

namespace engine {

class DataFolderLock
{
public:
    /// The file the lock is taken on, inside the folder.
    static constexpr const char* kFileName = ".gribo-lock";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    enum class Outcome
    {
        Taken,
        /// Another program holds it.
        HeldElsewhere,
        /// The folder cannot take the lock file (missing, read-only); nothing can be saved there.
        Failed,
    };

    /// Takes the lock on the folder; anything but Taken comes with the reason in *error.
    Outcome Acquire(const std::string& folder, std::string* error);
    bool Held() const { return _descriptor >= 0; }

private:
    int _descriptor = -1;
};

} // namespace engine
