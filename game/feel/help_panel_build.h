// How a HelpPanel and its HelpVolume rectangles are built into the level scene: the panel is a
// canvas of up to three steps (the help_panel controller), opened by HelpSequence and stepped on
// by HelpTrigger; each volume is a trigger tagged for its panel.
#pragma once

#include "game/feel/help_texts.h"

#include <string>

namespace Gribo {
class LevelBuild;
struct LevelObject;
} // namespace Gribo

namespace Gribo::feel {

/// The tag of the volumes that step on the panel of that object id.
std::string HelpVolumeTag(int panelId);

void BuildHelpPanel(LevelBuild& build, const LevelObject& object);
void BuildHelpVolume(LevelBuild& build, const LevelObject& object);

} // namespace Gribo::feel
