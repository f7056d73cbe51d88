/*
 * Runs a timed sequence from Start that shows each hidden object and then its flower, with one
 * delay after every step. With a delay of 0.4, object 0 shows at 0 s, flower 0 at 0.4 s and object
 * 1 at 0.8 s.
 */
#include "game/devices/drones/drone_splatter_show_flowers.h"

#include "engine/core/scene_object.h"
#include "game/level/level_content_base.h"
#include "game/level/level_object_base.h"

namespace Gribo {

DroneSplatterShowFlowers::DroneSplatterShowFlowers(Settings settings)
    : _flowers(std::move(settings.m_flowers)), _allObjectBase(std::move(settings.m_allObjectBase)),
      _levelContentBase(settings.m_levelContentBase), _appearingDelay(settings.m_appearingDelay)
{}

void DroneSplatterShowFlowers::Start()
{
    StartSequence(ShowOneByOne());
}

engine::Sequence DroneSplatterShowFlowers::ShowOneByOne()
{
    for (size_t i = 0; i < _allObjectBase.size(); ++i)
    {
        LevelContentBase* content = _levelContentBase.Get();
        // A missing object or content is skipped but still costs its delay, so the later timings
        // hold.
        if (const LevelObjectBase* object = _allObjectBase[i].Get(); content != nullptr && object != nullptr)
        {
            content->ShowObject(*object);
        }
        co_await engine::WaitSeconds{_appearingDelay};
        if (i < _flowers.size())
        {
            if (engine::SceneObject* flower = _flowers[i].Get())
            {
                flower->SetActive(true);
            }
        }
        co_await engine::WaitSeconds{_appearingDelay};
    }
}

} // namespace Gribo
