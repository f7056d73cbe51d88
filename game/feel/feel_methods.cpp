/*
 * Registers StartHelpSequence under the string that HelpSequence passes to Invoke, once per
 * process however often this is called.
 */
#include "game/feel/feel_methods.h"

#include "engine/core/method_registry.h"
#include "game/feel/help_sequence.h"

namespace Gribo {

void RegisterFeelMethods()
{
    static bool registered = false;
    if (registered)
    {
        return;
    }
    registered = true;
    engine::RegisterMethod<HelpSequence>("StartHelpSequence", &HelpSequence::StartHelpSequence);
}

} // namespace Gribo
