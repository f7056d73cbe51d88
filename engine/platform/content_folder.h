// Where the game's content files (animations, sounds, texts, levels) are found at run time. Every
// loader asks here; nothing is compiled in. The folder is the one given with --content-dir, else the
// first that exists next to the executable: <exe dir>/../content (the build tree, where the build
// links it) or <exe dir>/../share/gribo/content (an installed game).
#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Uses that folder from now on (--content-dir); an empty one goes back to the search.
void SetContentFolder(std::string folder);
/// The content folder, without a trailing separator; the first candidate when none exists.
const std::string& ContentFolder();
/// ContentFolder() + "/" + relative.
std::string ContentPath(std::string_view relative);
/// Empty when the content folder can be read; else one line naming the path and the cause.
std::string ContentFolderProblem();

} // namespace engine
