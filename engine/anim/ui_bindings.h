// Animatable properties of the UI layer's components: a rectangle's anchored position and size
// delta, and the colour and alpha of images and text labels. A UI element's rotation (about z) and
// scale are its Transform's, animated through Transform.localEulerAngles and Transform.localScale.
#pragma once

#include "engine/anim/property_binding.h"

namespace engine {

/// RectTransform.anchoredPosition, RectTransform.sizeDelta (canvas units), Image.color,
/// Image.alpha, TextLabel.color, TextLabel.alpha (animate a colour or its alpha, not both).
void AddUiBindings(BindingRegistry& registry);

} // namespace engine
