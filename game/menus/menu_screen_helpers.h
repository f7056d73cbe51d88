// Helpers shared by the menu screens: page index wrapping and the click wiring of their buttons.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "game/scenes/ui_kit.h"

#include <functional>
#include <vector>

namespace Gribo {

/// An index past the last page wraps to the first, one below the first to the last.
inline int WrapPageIndex(int index, int pageCount)
{
    if (pageCount <= 0)
    {
        return 0;
    }
    if (index >= pageCount)
    {
        return 0;
    }
    return index < 0 ? pageCount - 1 : index;
}

/// The page's object, or nullptr for an index outside the list or a page that is gone.
inline engine::SceneObject* PageAt(const std::vector<engine::Ref<engine::SceneObject>>& pages, int index)
{
    if (index < 0 || index >= static_cast<int>(pages.size()))
    {
        return nullptr;
    }
    return pages[static_cast<size_t>(index)].Get();
}

/// Binds the click of a button the screen has (an unset one is a layout without it, not an error).
inline void BindClickIfPresent(std::vector<engine::Subscription>& clicks, const ButtonRef& button,
                               std::function<void(ButtonControl&)> handler, const void* owner)
{
    if (button.m_gameObject() != nullptr)
    {
        clicks.push_back(ui::BindClick(button, std::move(handler), owner));
    }
}

} // namespace Gribo
