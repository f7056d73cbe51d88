// The settings screen's button for the drawing quality, under the music volume.
#pragma once

namespace engine {
class Transform;
}

namespace Gribo {

void MakeQualityButton(engine::Transform& page);

} // namespace Gribo
