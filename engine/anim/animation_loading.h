// Internal to engine/anim: parsing of clip and controller files (the format is described in
// docs/animation-format.md). Each parser adds every problem it finds to the error list and returns
// nullptr when there was any, so a damaged file is refused whole and nothing half-read is used.
#pragma once

#include "engine/anim/animator_controller.h"
#include "engine/anim/load_error.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::anim_detail {

std::shared_ptr<const AnimationClip> ParseClip(std::string name, std::string_view text,
                                               const std::string& file, const BindingRegistry& bindings,
                                               std::vector<AnimationLoadError>& errors);

/// Finds (loading it if needed) the clip of that name; nullptr when there is none or it is damaged,
/// in which case its own errors have been added to the list.
using ClipResolver = std::function<std::shared_ptr<const AnimationClip>(const std::string& name,
                                                                        std::vector<AnimationLoadError>&)>;

std::shared_ptr<const AnimatorController> ParseController(std::string name, std::string_view text,
                                                          const std::string& file, const ClipResolver& clips,
                                                          std::vector<AnimationLoadError>& errors);

} // namespace engine::anim_detail
