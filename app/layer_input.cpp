// The input layer of the program: the input service, with the options that script or simulate
// input: --hold NAME=VALUE, --accel X,Y,Z, --mobile (the mouse also acts as a finger), the tilt
// sources --tilt-with-gamepad and --tilt-with-mouse, --without-gyroscope, --without-accelerometer.
// Any of --mobile, --accel, a --script that tilts or hops and the tilt sources makes a simulated
// phone with both sensors; the --without-* options make one that lacks that sensor.
#include "app/app_layer.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_service.h"
#include "engine/platform/platform_service.h"

namespace app {
namespace {

constexpr int kInputPriority = 10;

class InputLayer final : public AppLayer
{
public:
    bool Install(engine::Engine& engine, const AppOptions& options) override
    {
        auto* platform = engine.GetService<engine::PlatformService>();
        if (platform == nullptr)
        {
            engine::LogError("input", "", "the input layer needs the platform service");
            return false;
        }
        if (options.tiltWithGamepad && options.tiltWithMouse)
        {
            _optionError = "--tilt-with-gamepad and --tilt-with-mouse exclude each other";
            return false;
        }
        auto& input = engine.AddService(std::make_unique<engine::InputService>(*platform), kInputPriority);
        for (const auto& [name, value] : options.holds)
        {
            if (!input.Hold(name, value))
            {
                _optionError = "--hold " + name +
                               ": no input of this name (known: Horizontal, Vertical, "
                               "Mouse X, Mouse Y, Fire1)";
                return false;
            }
        }
        // A missing sensor only means something on a device, so those options simulate one too.
        const bool scriptedSensors = options.script && options.script->DrivesSensors();
        const bool simulatedPhone = options.mobile || options.accel.has_value() || scriptedSensors ||
                                    options.tiltWithGamepad || options.tiltWithMouse ||
                                    options.withoutAccelerometer || options.withoutGyroscope;
        input.SetSensorsPresent(simulatedPhone && !options.withoutAccelerometer,
                                simulatedPhone && !options.withoutGyroscope);
        if (options.accel)
        {
            const std::vector<float>& xyz = *options.accel;
            input.SetSimulatedAcceleration(engine::Vector3(xyz[0], xyz[1], xyz[2]));
        }
        if (options.tiltWithGamepad)
        {
            input.SetTiltSource(engine::TiltSource::Gamepad);
        }
        if (options.tiltWithMouse)
        {
            input.SetTiltSource(engine::TiltSource::Mouse);
        }
        input.SetTouchesFromMouse(options.mobile);
        // A scripted, recorded or replayed run must play the same whatever the settings file holds.
        input.SetPreferencesLocked(options.script != nullptr || options.replay != nullptr ||
                                   !options.recordFile.empty() || !options.holds.empty());
        return true;
    }

    std::string OptionError() const override { return _optionError; }

private:
    std::string _optionError;
};

} // namespace

std::unique_ptr<AppLayer> MakeInputLayer()
{
    return std::make_unique<InputLayer>();
}

} // namespace app
