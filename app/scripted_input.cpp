/*
 * Turns options and script steps into input for one frame at a time. BeforeFrame queues the
 * --click presses due on that frame, then ApplyScript works out holds, pad and sensor values from
 * the frame number and queues the script's own clicks and keys. No state is carried between
 * frames, so a click or key is lost if BeforeFrame is not called for its frame. The options are
 * held by reference and must outlive the object.
 */
#include "app/scripted_input.h"

#include "engine/input/input_service.h"
#include "engine/platform/platform_service.h"

namespace app {
namespace {

const engine::Vector3 kRestingPhone(0.0f, 0.0f, -1.0f);
/// A sharp push of the phone away from the player, as the hop reads it.
const engine::Vector3 kPush(0.0f, 0.0f, -1.0f);

} // namespace

// The position is a fraction of the screen: x 0.5 on a screen 1280 wide gives 640. The motion
// event goes first so that the pointer is in place when the button goes down.
void ScriptedInput::Click(engine::PlatformService& platform, float x, float y) const
{
    using Type = engine::PlatformEvent::Type;
    engine::PlatformEvent event;
    event.x = x * static_cast<float>(platform.ScreenWidth());
    event.y = y * static_cast<float>(platform.ScreenHeight());
    event.mouseButton = 0;
    for (const Type type : {Type::MouseMotion, Type::MouseButtonDown, Type::MouseButtonUp})
    {
        event.type = type;
        platform.QueueEvent(event);
    }
}

void ScriptedInput::BeforeFrame(engine::PlatformService& platform, engine::InputService* input,
                                int64_t frame) const
{
    for (const ScriptedClick& click : _options.clicks)
    {
        if (click.frame == frame)
        {
            Click(platform, click.x, click.y);
        }
    }
    // Without an input service the whole script is skipped, its clicks and keys included; the
    // --click presses above are still queued.
    if (_options.script && input != nullptr)
    {
        ApplyScript(platform, *input, frame);
    }
}

void ScriptedInput::ApplyScript(engine::PlatformService& platform, engine::InputService& input,
                                int64_t frame) const
{
    const InputScript& script = *_options.script;
    // The whole-run holds of the command line first; the script's steps win for the same name.
    std::vector<std::pair<std::string, float>> holds = _options.holds;
    // holds is a fresh copy each frame, so the command line's value returns once HoldsAt stops
    // giving that name.
    for (const auto& [name, value] : script.HoldsAt(frame))
    {
        bool replaced = false;
        for (auto& held : holds)
        {
            if (held.first == name)
            {
                held.second = value;
                replaced = true;
            }
        }
        if (!replaced)
        {
            holds.emplace_back(name, value);
        }
    }
    input.SetHolds(holds);
    input.SetScriptedPad(script.PadAt(frame));
    // Both sensor values are written every frame, so a tilt or hop ends on the first frame it does
    // not cover. A script that drives no sensors leaves them untouched.
    if (script.DrivesSensors())
    {
        const engine::Vector3* tilt = script.TiltAt(frame);
        const engine::Vector3 resting =
            _options.accel ? engine::Vector3((*_options.accel)[0], (*_options.accel)[1], (*_options.accel)[2])
                           : kRestingPhone;
        input.SetSimulatedAcceleration(tilt != nullptr ? *tilt : resting);
        input.SetSimulatedUserAcceleration(script.HopAt(frame) ? kPush : engine::Vector3(0.0f));
    }
    for (const ScriptStep& step : script.steps)
    {
        if (step.kind == ScriptStep::Kind::Click && step.first == frame)
        {
            Click(platform, step.vector.x, step.vector.y);
        }
        // A key step with first 10 and last 12 goes down on frame 10 and up on frame 13, so it is
        // still held through frame 12.
        if (step.kind == ScriptStep::Kind::Key && (step.first == frame || step.last + 1 == frame))
        {
            engine::PlatformEvent event;
            event.type = step.first == frame ? engine::PlatformEvent::Type::KeyDown
                                             : engine::PlatformEvent::Type::KeyUp;
            event.key = step.key;
            platform.QueueEvent(event);
        }
    }
}

} // namespace app
