/*
 * Keeps the state the game shares with the device and passes queued events on. OnFrameStart
 * empties the queue, updates size, focus and the quit flag from each event, and then calls the
 * listeners, which therefore already see the new state. A quit, whether from an event or from the
 * game, is handed to the engine in OnFrameEnd, so the current frame is finished first.
 */
#include "engine/platform/platform_service.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/web_link.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

PlatformService::PlatformService(RunMode mode, std::string dataFolder)
    : _mode(mode), _dataFolder(std::move(dataFolder))
{
    while (_dataFolder.size() > 1 && _dataFolder.back() == '/')
    {
        _dataFolder.pop_back();
    }
}

void PlatformService::SetScreenSize(int width, int height)
{
    // At least 1 each way, so that dividing by the size stays defined for an empty window.
    _width = std::max(1, width);
    _height = std::max(1, height);
}

const std::string& PlatformService::PersistentDataPath()
{
    if (!_dataFolderReady)
    {
        std::error_code error;
        std::filesystem::create_directories(_dataFolder, error);
        if (error)
        {
            LogError("platform", _dataFolder, "cannot create the data folder: %s; saving will fail",
                     error.message().c_str());
        }
        // Set after a failure too: creation is tried once and the error logged once, not on every
        // call.
        _dataFolderReady = true;
    }
    return _dataFolder;
}

bool PlatformService::OpenUrl(std::string_view url)
{
    return OpenWebLink(url);
}

void PlatformService::AddListener(PlatformEventListener* listener)
{
    _listeners.push_back(listener);
}

void PlatformService::RemoveListener(PlatformEventListener* listener)
{
    _listeners.erase(std::remove(_listeners.begin(), _listeners.end(), listener), _listeners.end());
}

void PlatformService::OnFrameStart(Engine&)
{
    std::vector<PlatformEvent> events;
    // Events queued by a listener during delivery land in the emptied queue and wait for the next
    // frame, and the loop below does not run over a vector that is growing.
    events.swap(_queued);
    for (const PlatformEvent& event : events)
    {
        if (event.type == PlatformEvent::Type::WindowResized)
        {
            SetScreenSize(event.width, event.height);
        }
        if (event.type == PlatformEvent::Type::Quit)
        {
            _quitRequested = true;
        }
        if (event.type == PlatformEvent::Type::FocusLost || event.type == PlatformEvent::Type::FocusGained)
        {
            _focused = event.type == PlatformEvent::Type::FocusGained;
        }
        // A copy, so that a listener may add or remove listeners while being called. One removed
        // during an event is still in the copy and must stay alive until that event has gone
        // round.
        const std::vector<PlatformEventListener*> listeners = _listeners;
        for (PlatformEventListener* listener : listeners)
        {
            listener->OnPlatformEvent(event);
        }
    }
}

void PlatformService::OnFrameEnd(Engine& engine)
{
    if (_quitRequested)
    {
        engine.RequestQuit();
    }
}

std::string DefaultDataFolder()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG convention asks; "/data" gives
    // "/data/gribo".
    if (xdg != nullptr && xdg[0] == '/')
    {
        return std::string(xdg) + "/gribo";
    }
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr && home[0] != '\0' ? home : ".") + "/.local/share/gribo";
}

} // namespace engine
