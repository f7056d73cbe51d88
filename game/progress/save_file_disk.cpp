/*
 * Reads, replaces, cleans up and sets aside save files through POSIX and std::filesystem calls,
 * turning failed steps into SaveError values. Reading and writing of a path should go through the
 * same object: Read records paths it was refused permission for in _untouchable, and Replace
 * consults that set before it touches the disk. Replace and MoveAside both finish through the
 * virtual Rename, and Read opens through the virtual OpenForReading, so a subclass can swap those
 * two steps.
 */
#include "game/progress/save_file_disk.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace Gribo {
namespace {

SaveError SystemError(const std::string& path, std::string step)
{
    // Reads errno, so it must run before any cleanup call, such as unlink, can overwrite the
    // failure's code.
    return SaveError{path, std::move(step), std::strerror(errno)};
}

/// Closes the descriptor on every path out of a function.
class OpenFile
{
public:
    explicit OpenFile(int descriptor) : _descriptor(descriptor) {}
    ~OpenFile()
    {
        // A value of -1 stands both for an open that failed and for a descriptor already given up
        // by Close.
        if (_descriptor >= 0)
        {
            ::close(_descriptor);
        }
    }
    // A copy would close the same number twice, and by then the number may belong to another open
    // file.
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int Get() const { return _descriptor; }
    /// Closes now and reports the result: a write error can first show at close.
    bool Close()
    {
        const int descriptor = _descriptor;
        // Cleared even if close fails, so the destructor cannot close the number a second time.
        _descriptor = -1;
        return ::close(descriptor) == 0;
    }

private:
    int _descriptor;
};

// write may take fewer bytes than offered, so the loop goes on from what was accepted: of 3000
// bytes, if the first call takes 2000, the next offers the 1000 from offset 2000. An empty span
// succeeds without a call.
bool WriteAll(int descriptor, std::span<const std::uint8_t> bytes)
{
    std::size_t written = 0;
    while (written < bytes.size())
    {
        const ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR)
        {
            continue;
        }
        // Zero counts as failure too, or the loop could spin without progress.
        if (count <= 0)
        {
            return false;
        }
        written += static_cast<std::size_t>(count);
    }
    return true;
}

} // namespace

bool SaveFileDisk::Exists(const std::string& path) const
{
    // With an error code the query does not throw; a path that cannot be examined answers false.
    std::error_code error;
    return std::filesystem::exists(path, error);
}

Result<std::vector<std::uint8_t>> SaveFileDisk::Read(const std::string& path)
{
    OpenFile file(OpenForReading(path));
    if (file.Get() < 0)
    {
        SaveError error = SystemError(path, "open");
        if (errno == EACCES || errno == EPERM)
        {
            error.m_noPermission = true;
            // Nothing erases this entry, so Replace refuses the path for as long as this object
            // lives.
            _untouchable.insert(path);
        }
        return error;
    }
    struct stat status
    {};
    // Asks the open descriptor rather than the path, so type and size describe the very file being
    // read.
    if (::fstat(file.Get(), &status) != 0)
    {
        return SystemError(path, "stat");
    }
    if (!S_ISREG(status.st_mode))
    {
        return SaveError{path, "open", "not a regular file"};
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    if (size > kMaxSaveFileBytes)
    {
        return SaveError{path, "open",
                         std::to_string(size) + " bytes, more than the " + std::to_string(kMaxSaveFileBytes) +
                             " a save file may hold"};
    }
    std::vector<std::uint8_t> bytes(size);
    std::size_t filled = 0;
    while (filled < size)
    {
        const ssize_t count = ::read(file.Get(), bytes.data() + filled, size - filled);
        if (count < 0 && errno == EINTR)
        {
            continue;
        }
        if (count < 0)
        {
            return SystemError(path, "read");
        }
        if (count == 0)
        {
            break; // the file shrank since fstat
        }
        filled += static_cast<std::size_t>(count);
    }
    // Drops the zero-filled tail if the file ended early, so the decoder sees only bytes that were
    // read.
    bytes.resize(filled);
    return bytes;
}

Status SaveFileDisk::Replace(const std::string& path, std::span<const std::uint8_t> bytes)
{
    if (_untouchable.contains(path))
    {
        return SaveError{path, "write", "left as it was found, since it could not be read (no permission)",
                         true};
    }
    if (bytes.size() > kMaxSaveFileBytes)
    {
        return SaveError{path, "write",
                         std::to_string(bytes.size()) + " bytes, more than a save file may hold"};
    }
    // A name of its own, created exclusively: two writers of one save never share a temporary.
    std::string temporary = path + ".tmp-XXXXXX";
    // mkostemp writes the chosen characters over the six X's, so temporary then holds the real
    // name that the messages, unlink and Rename use.
    OpenFile file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (file.Get() < 0)
    {
        return SystemError(path, "creating a temporary file beside it");
    }
    std::string failedStep;
    // mkostemp gives access to the owner alone; this restores ordinary read access for others. The
    // chain stops at the first step that fails.
    if (::fchmod(file.Get(), 0644) != 0)
    {
        failedStep = "setting the permissions of " + temporary;
    }
    else if (!WriteAll(file.Get(), bytes))
    {
        failedStep = "writing " + temporary;
    }
    else if (::fsync(file.Get()) != 0)
    {
        failedStep = "flushing " + temporary;
    }
    else if (!file.Close())
    {
        failedStep = "closing " + temporary;
    }
    if (!failedStep.empty())
    {
        // Built before the unlink below, which could change errno.
        SaveError error = SystemError(path, failedStep);
        ::unlink(temporary.c_str());
        return error;
    }
    Status renamed = Rename(temporary, path);
    if (!renamed)
    {
        ::unlink(temporary.c_str());
        return renamed;
    }
    return OkStatus();
}

void SaveFileDisk::RemoveLeftoverTemporaries(const std::string& path)
{
    namespace fs = std::filesystem;
    const fs::path file(path);
    const std::string prefix = file.filename().string() + ".tmp";
    std::error_code error;
    // A directory that cannot be opened gives an empty loop. For a save named "a" the prefix
    // "a.tmp" matches "a.tmp-k3x9Qz" but not "a.damaged-1".
    for (const auto& entry : fs::directory_iterator(file.parent_path(), error))
    {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && entry.is_regular_file(error))
        {
            fs::remove(entry.path(), error);
        }
    }
}

Result<std::string> SaveFileDisk::MoveAside(const std::string& path)
{
    for (int n = 1;; ++n)
    {
        const std::string candidate = path + ".damaged-" + std::to_string(n);
        std::error_code error;
        // Looks at the name itself without following links, so a dangling link also counts as
        // taken.
        const std::filesystem::file_type type = std::filesystem::symlink_status(candidate, error).type();
        // The lookup itself failed; going on to the next number could loop forever. The type is
        // tested rather than the error code, since a name that is merely absent may set the code
        // as well.
        if (type == std::filesystem::file_type::none)
        {
            return SaveError{path, "looking for a free name beside it", error.message()};
        }
        if (type != std::filesystem::file_type::not_found)
        {
            continue; // keep every earlier damaged copy
        }
        Status renamed = Rename(path, candidate);
        if (!renamed)
        {
            return renamed.Error();
        }
        return candidate;
    }
}

int SaveFileDisk::OpenForReading(const std::string& path) const
{
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

Status SaveFileDisk::Rename(const std::string& from, const std::string& to)
{
    // rename replaces an existing target in one step within a file system; both callers pass names
    // in the same directory.
    if (std::rename(from.c_str(), to.c_str()) != 0)
    {
        return SystemError(to, "renaming " + from + " to " + to);
    }
    return OkStatus();
}

} // namespace Gribo
