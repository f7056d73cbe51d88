/*
 * Settles which folder the content is read from and builds paths inside it. The choice lives in
 * one string shared by the whole process: SetContentFolder writes it, and ContentFolder fills it
 * by a search when it is empty and then keeps the answer. ContentPath and ContentFolderProblem
 * both go through ContentFolder, so either may trigger the search.
 */
#include "engine/platform/content_folder.h"

#include <filesystem>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string& ChosenFolder()
{
    static std::string folder;
    return folder;
}

std::vector<std::string> Candidates()
{
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    const fs::path dir = error ? fs::current_path(error) : exe.parent_path();
    // With the executable in /opt/g/bin these become /opt/g/content and
    // /opt/g/share/gribo/content. The ".." is resolved on the text alone, so the folders need not
    // exist.
    return {(dir / ".." / "content").lexically_normal().string(),
            (dir / ".." / "share" / "gribo" / "content").lexically_normal().string()};
}

std::string Search()
{
    const std::vector<std::string> candidates = Candidates();
    for (const std::string& candidate : candidates)
    {
        std::error_code error;
        if (fs::is_directory(candidate, error))
        {
            return candidate;
        }
    }
    // A path is returned even when nothing was found, so that ContentFolderProblem has one to
    // name.
    return candidates.front();
}

} // namespace

void SetContentFolder(std::string folder)
{
    // "data//" becomes "data", while a lone "/" is kept because it is the root.
    while (folder.size() > 1 && folder.back() == '/')
    {
        folder.pop_back();
    }
    ChosenFolder() = std::move(folder);
}

const std::string& ContentFolder()
{
    std::string& folder = ChosenFolder();
    if (folder.empty())
    {
        folder = Search();
    }
    return folder;
}

std::string ContentPath(std::string_view relative)
{
    return ContentFolder() + "/" + std::string(relative);
}

std::string ContentFolderProblem()
{
    const std::string& folder = ContentFolder();
    std::error_code error;
    if (!fs::exists(folder, error))
    {
        return "the content folder " + folder + " does not exist (give it with --content-dir DIR)";
    }
    if (!fs::is_directory(folder, error))
    {
        return "the content folder " + folder + " is not a folder";
    }
    // Reading lists the folder and the execute permission lets files inside it be opened, so both
    // are needed.
    if (access(folder.c_str(), R_OK | X_OK) != 0)
    {
        return "the content folder " + folder + " cannot be read (no permission)";
    }
    return {};
}

} // namespace engine
