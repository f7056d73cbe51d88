/*
 * Assembles UI pieces from small descriptions, in layers: MakeRect creates an object placed in its
 * parent, the panel, label and icon builders add one graphic to such an object, and MakeButton
 * combines these with animation, sound and control components. The parent decides the scene, so
 * callers pass just a transform. Components that need others are added after them, which is why
 * the button's control comes last. Animation and audio services are optional: without them a
 * button is still built, but gets no animator controller or click sound.
 */
#include "game/scenes/ui_kit.h"

#include "engine/anim/animation_service.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_label.h"
#include "game/flow/animator_events.h"
#include "game/flow/back_key.h"

#include <algorithm>

namespace Gribo::ui {

// Both anchors share one point, so the rectangle keeps its size when the parent is resized. The
// pivot stays at the default centre, so position places the middle of the rectangle.
Placement Placement::At(engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size)
{
    Placement placement;
    placement.m_anchorMin = anchor;
    placement.m_anchorMax = anchor;
    placement.m_position = position;
    placement.m_size = size;
    return placement;
}

// The anchors span the whole parent and the size is what is added to that span, so an inset is
// negative: a margin of 12 in a parent 220 wide gives 220 - 24 = 196. The centred pivot and zero
// offset split the inset evenly between the sides.
Placement Placement::Fill(float margin)
{
    Placement placement;
    placement.m_anchorMin = engine::Vector2(0.0f);
    placement.m_anchorMax = engine::Vector2(1.0f);
    placement.m_size = engine::Vector2(-2.0f * margin);
    return placement;
}

engine::SceneObject& MakeCanvas(engine::Scene& scene, std::string name, int sortingOrder)
{
    engine::SceneObject& object = scene.CreateObject(std::move(name));
    object.AddComponent<engine::RectTransform>();
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.m_sortingOrder = sortingOrder;
    auto& scaler = object.AddComponent<engine::CanvasScaler>();
    scaler.m_settings.m_mode = engine::CanvasScaleMode::ScaleWithScreenSize;
    scaler.m_settings.m_referenceResolution = kReferenceResolution;
    scaler.m_settings.m_matchMode = engine::ScreenMatchMode::Expand;
    return object;
}

// The base of the other builders below the canvas: the RectTransform is already in place when they
// add their graphic.
engine::SceneObject& MakeRect(engine::Transform& parent, std::string name, const Placement& placement)
{
    engine::SceneObject& object = parent.GetObject().GetScene().CreateObject(std::move(name), &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors(placement.m_anchorMin, placement.m_anchorMax);
    rect.m_pivot = placement.m_pivot;
    rect.m_anchoredPosition = placement.m_position;
    rect.m_sizeDelta = placement.m_size;
    return object;
}

engine::Image& MakePanel(engine::Transform& parent, const PanelDesc& desc)
{
    engine::SceneObject& object = MakeRect(parent, desc.m_name, desc.m_placement);
    auto& image = object.AddComponent<engine::Image>();
    image.m_color = desc.m_color;
    image.m_shape =
        desc.m_cornerRadius > 0.0f ? engine::ImageShape::RoundedRectangle : engine::ImageShape::Rectangle;
    image.m_cornerRadius = desc.m_cornerRadius;
    // When false, presses pass through the panel to whatever lies behind it.
    image.m_raycastTarget = desc.m_blocksPointer;
    return image;
}

engine::TextLabel& MakeLabel(engine::Transform& parent, const LabelDesc& desc)
{
    engine::SceneObject& object = MakeRect(parent, desc.m_name, desc.m_placement);
    auto& label = object.AddComponent<engine::TextLabel>();
    label.SetText(desc.m_text);
    label.m_fontSize = desc.m_fontSize;
    label.m_color = desc.m_color;
    label.m_font = desc.m_font;
    label.m_alignment = desc.m_alignment;
    if (desc.m_outline)
    {
        label.m_outlineColor = palette::kOutline;
        // 6 percent of the font size but at least 2, so small text keeps a visible edge: size 56
        // gives 3.36, while size 20 would give 1.2 and gets 2.
        label.m_outlineWidth = std::max(2.0f, desc.m_fontSize * 0.06f);
    }
    return label;
}

engine::Image& MakeIcon(engine::Transform& parent, std::string name, engine::Icon icon,
                        const Placement& placement, engine::Color color)
{
    engine::SceneObject& object = MakeRect(parent, std::move(name), placement);
    auto& image = object.AddComponent<engine::Image>();
    image.SetSprite(engine::IconSprite(icon));
    image.m_color = color;
    // An icon must not take the press meant for the button face it sits on.
    image.m_raycastTarget = false;
    return image;
}

namespace {

// The button's face: icon, label, or an icon above a label.
void AddFace(engine::Transform& root, const ButtonDesc& desc)
{
    // Read from the description and not from the laid-out rectangle, so a button with an icon
    // needs a fixed-size placement such as Placement::At; with a stretched one this is no real
    // side length.
    const float side = std::min(desc.m_placement.m_size.x, desc.m_placement.m_size.y);
    if (desc.m_icon && desc.m_label.empty())
    {
        MakeIcon(root, "Icon", *desc.m_icon,
                 Placement::At({0.5f, 0.5f}, {0.0f, 0.0f}, engine::Vector2(side * 0.56f)));
        return;
    }
    LabelDesc label;
    label.m_name = "Label";
    label.m_text = desc.m_label;
    label.m_fontSize = desc.m_labelSize;
    label.m_outline = true;
    // Also taken when neither icon nor label is given; the button then gets a label with empty
    // text.
    if (!desc.m_icon)
    {
        label.m_placement = Placement::Fill(12.0f);
        MakeLabel(root, label);
        return;
    }
    // Sized to clear the label: on a 220 square button the icon is 101.2 wide around a height of
    // 136.4, so its lower edge is near 85.8.
    MakeIcon(root, "Icon", *desc.m_icon,
             Placement::At({0.5f, 0.62f}, {0.0f, 0.0f}, engine::Vector2(side * 0.46f)));
    // Anchored to the bottom edge and sized from the font: at size 54 the centre is 48.6 up and
    // the box 70.2 high, so it ends near 83.7, just below the icon. The width leaves 8 units free
    // on either side.
    label.m_placement = Placement::At({0.5f, 0.0f}, {0.0f, desc.m_labelSize * 0.9f},
                                      {desc.m_placement.m_size.x - 16.0f, desc.m_labelSize * 1.3f});
    MakeLabel(root, label);
}

} // namespace

// Builds the face first, then the parts that ButtonControl works with, and passes them to it
// through its settings. The returned ButtonRef carries both the object and its control, so callers
// need not look them up.
ButtonRef MakeButton(engine::Transform& parent, const ButtonDesc& desc)
{
    engine::SceneObject& object = MakeRect(parent, desc.m_name, desc.m_placement);
    engine::Engine& engine = object.GetEngine();
    auto& face = object.AddComponent<engine::Image>();
    face.m_color = desc.m_color;
    face.m_shape = engine::ImageShape::RoundedRectangle;
    face.m_cornerRadius = desc.m_cornerRadius;
    AddFace(object.GetTransform(), desc);
    object.AddComponent<engine::Button>();

    auto& animator = object.AddComponent<engine::Animator>();
    // Unscaled time keeps buttons moving while the game's time is slowed or stopped, for instance
    // in a pause menu.
    animator.SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
    if (auto* animation = engine.GetService<engine::AnimationService>())
    {
        animator.SetController(animation->FindController("button"));
    }

    auto& source = object.AddComponent<engine::AudioSource>();
    // Otherwise the click would sound when the button appears and not when it is pressed.
    source.SetPlayOnAwake(false);
    source.SetOutputGroup("UI");
    if (auto* audio = engine.GetService<engine::AudioService>())
    {
        source.SetClip(audio->Bank().Clip(desc.m_clickSound));
    }

    object.AddComponent<AnimatorEventDisableMe>(engine::Ref<engine::SceneObject>(object));
    if (desc.m_isBackButton)
    {
        object.AddComponent<BackButton>();
    }
    ButtonControl::Settings settings;
    settings.m_rectTransform = object.GetComponent<engine::RectTransform>();
    settings.m_animator = animator;
    settings.m_activeAnimationTime = desc.m_activeAnimationTime;
    settings.m_audioSource = source;
    auto& control = object.AddComponent<ButtonControl>(settings);
    // Hidden only once fully assembled, so a button that starts inactive has the same components
    // as a visible one and just needs activating.
    object.SetActive(desc.m_startActive);
    return ButtonRef(object, control);
}

} // namespace Gribo::ui
