/*
 * Drives the menus by looking objects up by path under the "MainUI" canvas, clicking them and
 * stepping frames until a condition holds. Lookups go through Ui, which throws when the object is
 * missing, while Shown answers false, so it can be polled before the scene exists. Press builds on
 * both and also demands that the click would land. The opening helpers need an interactive home
 * screen first, and they return once the opened screen takes presses.
 */
#include "tests/game/menus/menu_walk.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_service.h"
#include "game/flow/game_assets.h"
#include "game/menus/ui_about.h"
#include "game/menus/ui_home.h"
#include "game/menus/ui_restart.h"
#include "game/menus/ui_settings.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Gribo::menus_test {
namespace {

// Throws instead of returning null, so a wrong path or component ends the test with the object's
// path in the message.
template <class T> T& ComponentOf(engine::SceneObject& object)
{
    T* found = object.GetComponent<T>();
    if (found == nullptr)
    {
        throw std::logic_error("no such behaviour on " + object.Path());
    }
    return *found;
}

} // namespace

MenuWalk::MenuWalk() = default;

PlayerData& MenuWalk::Progress()
{
    return PlayerDataAsset(_game.Engine());
}

engine::SceneObject& MenuWalk::Ui(const std::string& path)
{
    engine::SceneObject* object = _game.Find("MainUI", "MainUICanvas/" + path);
    if (object == nullptr)
    {
        throw std::logic_error("no object MainUICanvas/" + path);
    }
    return *object;
}

bool MenuWalk::Shown(const std::string& path)
{
    const engine::SceneObject* object = _game.Find("MainUI", "MainUICanvas/" + path);
    return object != nullptr && object->ActiveInHierarchy();
}

void MenuWalk::Press(const std::string& path)
{
    // A failed ASSERT returns from Press only; the calling test goes on, with the failure
    // recorded.
    ASSERT_TRUE(Shown(path)) << path << " is not shown";
    ASSERT_TRUE(UnderPointer(path)) << path << " is not where a press lands (still growing in?)";
    _game.Click(Ui(path));
}

bool MenuWalk::UnderPointer(const std::string& path)
{
    engine::SceneObject& object = Ui(path);
    const auto* rect = object.GetComponent<engine::RectTransform>();
    const auto* canvas = object.GetComponentInParent<engine::Canvas>();
    // Brings the layout up to date first, since the rectangle read below depends on it.
    _game.Ui().LayoutAll();
    // Turns canvas units into screen pixels: at scale 0.5 a centre of (540, 960) is tested at
    // (270, 480).
    const engine::UiHit hit = _game.Ui().Raycast(rect->CanvasRect().Center() * canvas->ScaleFactor());
    // The hit must be this very object; a covering element or a selectable child gives false.
    return hit.m_selectable != nullptr && &hit.m_selectable->GetObject() == &object;
}

bool MenuWalk::StepUntilShown(const std::string& path, int maxFrames)
{
    return _game.StepUntil([&] { return Shown(path); }, maxFrames);
}

void MenuWalk::BootToInteractiveHome()
{
    ASSERT_TRUE(_game.BootToHome());
}

UIHome& MenuWalk::Home()
{
    return ComponentOf<UIHome>(Ui("Home"));
}

UISettings& MenuWalk::Settings()
{
    return ComponentOf<UISettings>(Ui("Settings"));
}

UIAbout& MenuWalk::About()
{
    return ComponentOf<UIAbout>(Ui("About"));
}

UIRestart& MenuWalk::Restart()
{
    return ComponentOf<UIRestart>(Ui("Restart"));
}

void MenuWalk::OpenSettings()
{
    Press("Home/BtnSettings");
    // Shown comes first on purpose: Settings() throws while the object does not exist. Being shown
    // is not enough, as the screen takes presses only later.
    ASSERT_TRUE(_game.StepUntil([&] { return Shown("Settings") && Settings().IsInteractive(); }));
}

void MenuWalk::OpenAbout()
{
    Press("Home/BtnAbout");
    ASSERT_TRUE(_game.StepUntil([&] { return Shown("About") && About().IsInteractive(); }));
}

void MenuWalk::OpenRestart()
{
    Press("Home/BtnRestart");
    ASSERT_TRUE(_game.StepUntil([&] { return Shown("Restart") && Restart().IsInteractive(); }));
}

void MenuWalk::CloseScreen(const std::string& screen)
{
    Press(screen + "/Card/BtnBack");
    // The screen stays shown for a while after the press, so the wait is for it to disappear.
    ASSERT_TRUE(_game.StepUntil([&] { return !Shown(screen); }));
}

} // namespace Gribo::menus_test
