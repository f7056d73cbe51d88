// The animation assets of a run: controllers and the clips they play, each loaded once and shared
// by every animator that uses it. A folder holds one controller per *.json file (named after the
// file: "button.json" is the controller "button") and its clips in clips/<clip name>.json, loaded
// when a controller first names them. Loading reports every problem of a file and refuses the
// file whole; what was loaded before stays.
#pragma once

#include "engine/anim/animator_controller.h"
#include "engine/anim/load_error.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationLibrary
{
public:
    /// The bindings must outlive the library and hold every property the clips animate.
    explicit AnimationLibrary(const BindingRegistry& bindings) : _bindings(&bindings) {}

    /// Loads every controller of the folder, in file name order. Returns the problems found.
    std::vector<AnimationLoadError> LoadFolder(const std::filesystem::path& folder);

    /// Adds a controller (or a clip) from text; file names the source in error messages. A name
    /// already in the library is refused.
    std::vector<AnimationLoadError> AddController(const std::string& name, std::string_view json,
                                                  const std::string& file = "");
    std::vector<AnimationLoadError> AddClip(const std::string& name, std::string_view json,
                                            const std::string& file = "");

    /// nullptr when there is none of that name.
    std::shared_ptr<const AnimatorController> FindController(std::string_view name) const;
    std::shared_ptr<const AnimationClip> FindClip(std::string_view name) const;
    std::vector<std::string> ControllerNames() const;

private:
    std::shared_ptr<const AnimationClip> ResolveClip(const std::string& name,
                                                     std::vector<AnimationLoadError>& errors);

    const BindingRegistry* _bindings;
    std::filesystem::path _clipFolder;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> _controllers;
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> _clips;
};

} // namespace engine
