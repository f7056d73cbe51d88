/*
 * Makes its whole choice in Awake: one draw picks a candidate, a second picks its heading, and the
 * object and transform of that candidate are then each used if present.
 */
#include "game/feel/random_poop.h"

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/euler.h"

namespace Gribo {

void RandomPoop::Awake()
{
    // With no candidates there is nothing to index, and no random number is drawn.
    if (_allPoops.empty())
    {
        return;
    }
    engine::Random& random = GetEngine().GetRandom();
    // The index relies on Range leaving out its upper bound: three candidates give 0, 1 or 2.
    const GameObjectAndTransform& chosen = _allPoops[random.Range(0, static_cast<int>(_allPoops.size()))];
    const int headingDeg = random.Range(0, 360);
    if (chosen.p_go)
    {
        chosen.p_go->SetActive(true);
    }
    if (chosen.p_tr)
    {
        chosen.p_tr->SetRotation(
            engine::AngleAxis(static_cast<float>(headingDeg), engine::Vector3(0.0f, 1.0f, 0.0f)));
    }
}

} // namespace Gribo
