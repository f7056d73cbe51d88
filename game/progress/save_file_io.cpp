/*
 * Runs the load and save sequences over a SaveFileDisk and turns their results into a LoadOutcome
 * or a bool, logging failures on the way. A load clears leftover temporaries, checks that the file
 * exists, reads and decodes it, and on failure picks the recovery by the kind of error. Use the
 * same disk object for later saves, since it remembers the files it was refused.
 */
#include "game/progress/save_file_io.h"

#include "engine/core/log.h"

#include <filesystem>

namespace Gribo {
namespace {

constexpr const char* kLogSubsystem = "progress";

std::string FileName(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

} // namespace

LoadOutcome LoadSaveFile(SaveFileDisk& disk, const std::string& path, const SaveFileDecoder& decode)
{
    disk.RemoveLeftoverTemporaries(path);
    if (!disk.Exists(path))
    {
        return LoadOutcome::Missing;
    }
    Result<std::vector<std::uint8_t>> bytes = disk.Read(path);
    // The decoder runs only if the read succeeded; otherwise the read error is carried over, so
    // both kinds of failure share the handling below.
    Status decoded = bytes ? decode(*bytes) : Status(bytes.Error());
    if (decoded)
    {
        return LoadOutcome::Loaded;
    }
    SaveError& error = decoded.Error();
    // A decoder works on bytes alone and may leave the path empty, so it is filled in before
    // Describe builds the log text.
    error.m_file = path;
    // Must come before MoveAside: a file refused for lack of permission may be whole and has to
    // keep its name.
    if (error.m_noPermission)
    {
        engine::LogError(kLogSubsystem, FileName(path),
                         "%s; left where it is, going on from the defaults, and not written in this run",
                         error.Describe().c_str());
        return LoadOutcome::NoPermission;
    }
    Result<std::string> aside = disk.MoveAside(path);
    if (!aside)
    {
        engine::LogError(kLogSubsystem, FileName(path),
                         "%s; it could not be moved aside (%s), going on from the defaults",
                         error.Describe().c_str(), aside.Error().Describe().c_str());
        return LoadOutcome::Unreadable;
    }
    engine::LogWarning(kLogSubsystem, FileName(path), "%s; moved it aside to %s, going on from the defaults",
                       error.Describe().c_str(), aside->c_str());
    return LoadOutcome::MovedAside;
}

bool WriteSaveFile(SaveFileDisk& disk, const std::string& path, std::span<const std::uint8_t> bytes)
{
    Status written = disk.Replace(path, bytes);
    // Replace sets this flag for a path that Read was refused, which LoadSaveFile has already
    // logged as an error, so a warning is enough here.
    if (!written && written.Error().m_noPermission)
    {
        engine::LogWarning(kLogSubsystem, FileName(path), "not saved: %s", written.Error().m_what.c_str());
        return false;
    }
    if (!written)
    {
        engine::LogError(kLogSubsystem, FileName(path),
                         "%s; not saved, the progress stays in memory for the next save",
                         written.Error().Describe().c_str());
        return false;
    }
    return true;
}

} // namespace Gribo
