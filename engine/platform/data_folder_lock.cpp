/*
 * Takes an exclusive flock on a file inside the data folder and keeps its descriptor open for as
 * long as the object lives. The file's mere presence means nothing: it stays behind after a run,
 * and the lock on it is what counts.
 */
#include "engine/platform/data_folder_lock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

DataFolderLock::~DataFolderLock()
{
    if (_descriptor >= 0)
    {
        ::close(_descriptor);
    }
}

DataFolderLock::Outcome DataFolderLock::Acquire(const std::string& folder, std::string* error)
{
    const std::string path = folder + "/" + kFileName;
    // O_CLOEXEC keeps the descriptor out of programs the game starts; one that inherited it would
    // hold the lock on after the game had exited.
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0)
    {
        *error = "cannot create the lock file " + path + ": " + std::strerror(errno);
        return Outcome::Failed;
    }
    // LOCK_NB makes a held lock fail at once instead of waiting for the holder.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0)
    {
        const bool held = errno == EWOULDBLOCK;
        *error = held ? "another game is running on the data folder " + folder
                      : "cannot lock " + path + ": " + std::strerror(errno);
        ::close(descriptor);
        return held ? Outcome::HeldElsewhere : Outcome::Failed;
    }
    _descriptor = descriptor;
    return Outcome::Taken;
}

} // namespace engine
