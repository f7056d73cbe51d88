/*
 * Fills two maps, controllers and clips by name, and hands out shared pointers to their contents.
 * LoadFolder passes each controller file to AddController, whose parser asks for clips through
 * ResolveClip; that tries the map first, then the clip folder, and stores what it reads through
 * AddClip. Each step returns or appends its errors, so the caller of LoadFolder gets one list for
 * the whole run. Until LoadFolder has set the clip folder, a controller can use only clips already
 * added by AddClip.
 */
#include "engine/anim/animation_library.h"

#include "engine/anim/animation_loading.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// An empty file succeeds with empty text: inserting nothing sets the fail bit of the buffer, while
// the result depends on the input stream alone.
bool ReadFile(const std::filesystem::path& path, std::string* text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    *text = buffer.str();
    return !in.bad();
}

} // namespace

std::vector<AnimationLoadError> AnimationLibrary::LoadFolder(const std::filesystem::path& folder)
{
    std::vector<AnimationLoadError> errors;
    // With an error code the check returns false for a missing folder instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
    {
        errors.push_back(AnimationLoadError{folder.string(), "", "is not a folder of animation controllers"});
        return errors;
    }
    // Must be set before the first controller is parsed, because ResolveClip builds its paths from
    // it.
    _clipFolder = folder / "clips";
    std::vector<std::filesystem::path> files;
    // Not recursive, so the files in clips/ are not taken for controllers.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    {
        if (entry.is_regular_file(error) && entry.path().extension() == ".json")
        {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting keeps the order of loading and of the errors the
    // same on every machine.
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
    {
        std::string text;
        if (!ReadFile(file, &text))
        {
            errors.push_back(AnimationLoadError{file.string(), "", "cannot be read"});
            continue;
        }
        auto found = AddController(file.stem().string(), text, file.filename().string());
        errors.insert(errors.end(), found.begin(), found.end());
    }
    return errors;
}

std::vector<AnimationLoadError>
AnimationLibrary::AddController(const std::string& name, std::string_view json, const std::string& file)
{
    std::vector<AnimationLoadError> errors;
    const std::string source = file.empty() ? name : file;
    // Checked before parsing, so a refused duplicate loads no clips and animators keep sharing the
    // first controller.
    if (_controllers.count(name) != 0)
    {
        errors.push_back(
            AnimationLoadError{source, "", "a controller named \"" + name + "\" is already loaded"});
        return errors;
    }
    // Parsing can add to _clips through this callback; clips loaded that way stay even if the
    // controller itself is then refused.
    auto resolver = [this](const std::string& clip, std::vector<AnimationLoadError>& found) {
        return ResolveClip(clip, found);
    };
    if (auto controller = anim_detail::ParseController(name, json, source, resolver, errors))
    {
        _controllers.emplace(name, std::move(controller));
    }
    return errors;
}

std::vector<AnimationLoadError> AnimationLibrary::AddClip(const std::string& name, std::string_view json,
                                                          const std::string& file)
{
    std::vector<AnimationLoadError> errors;
    const std::string source = file.empty() ? name : file;
    if (_clips.count(name) != 0)
    {
        errors.push_back(AnimationLoadError{source, "", "a clip named \"" + name + "\" is already loaded"});
        return errors;
    }
    if (auto clip = anim_detail::ParseClip(name, json, source, *_bindings, errors))
    {
        _clips.emplace(name, std::move(clip));
    }
    return errors;
}

std::shared_ptr<const AnimationClip> AnimationLibrary::ResolveClip(const std::string& name,
                                                                   std::vector<AnimationLoadError>& errors)
{
    if (auto found = FindClip(name))
    {
        return found;
    }
    // Only plain names: a clip name must not reach outside the clip folder.
    if (_clipFolder.empty() || name.find_first_of("/\\") != std::string::npos || name == "." || name == "..")
    {
        return nullptr;
    }
    const std::filesystem::path file = _clipFolder / (name + ".json");
    std::string text;
    if (!ReadFile(file, &text))
    {
        return nullptr;
    }
    // A damaged clip is not remembered, so a second controller naming it reads it and reports its
    // errors again.
    auto found = AddClip(name, text, "clips/" + file.filename().string());
    errors.insert(errors.end(), found.begin(), found.end());
    return FindClip(name);
}

std::shared_ptr<const AnimatorController> AnimationLibrary::FindController(std::string_view name) const
{
    // The map's std::less<> lets a string_view be looked up without building a string.
    const auto found = _controllers.find(name);
    return found == _controllers.end() ? nullptr : found->second;
}

std::shared_ptr<const AnimationClip> AnimationLibrary::FindClip(std::string_view name) const
{
    const auto found = _clips.find(name);
    return found == _clips.end() ? nullptr : found->second;
}

std::vector<std::string> AnimationLibrary::ControllerNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, controller] : _controllers)
    {
        names.push_back(name);
    }
    return names;
}

} // namespace engine
