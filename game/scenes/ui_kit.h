// Builders of the UI pieces every screen is made of: a placed rectangle, a panel, a text label and
// the animated button (rounded image, icon or label, ButtonControl, the "button" animator in real
// time, a click sound from the sound bank). Screens bind a button's click with BindClick from their
// enable hook and reset the subscription in their disable hook. Placement is in canvas units of a
// portrait canvas whose reference resolution is kReferenceResolution.
#pragma once

#include "engine/core/event.h"
#include "engine/math/math_types.h"
#include "engine/render/text_layout.h"
#include "engine/ui/icons.h"
#include "game/flow/button_control.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Image;
class Scene;
class RectTransform;
class SceneObject;
class TextLabel;
class Transform;
} // namespace engine

namespace Gribo::ui {

inline constexpr engine::Vector2 kReferenceResolution{1080.0f, 1920.0f};

/// Canvas sorting orders: later ones draw on top.
namespace sorting {
inline constexpr int kBoot = 0;
inline constexpr int kBootCover = 5;
/// The map, the gallery and the levels.
inline constexpr int kScene = 10;
inline constexpr int kMainUI = 20;
inline constexpr int kTransitionMask = 40;
inline constexpr int kLoadingOverlay = 50;
} // namespace sorting

/// The game's palette: a deep night blue behind light, saturated shapes.
namespace palette {
inline constexpr engine::Color kBackground{0.10f, 0.12f, 0.24f, 1.0f};
inline constexpr engine::Color kPanel{0.17f, 0.20f, 0.36f, 0.96f};
inline constexpr engine::Color kText{0.97f, 0.96f, 0.92f, 1.0f};
inline constexpr engine::Color kTextDim{0.72f, 0.75f, 0.88f, 1.0f};
inline constexpr engine::Color kAccent{1.00f, 0.76f, 0.22f, 1.0f};
inline constexpr engine::Color kGo{0.30f, 0.82f, 0.52f, 1.0f};
inline constexpr engine::Color kBlue{0.32f, 0.60f, 0.98f, 1.0f};
inline constexpr engine::Color kPink{0.96f, 0.42f, 0.62f, 1.0f};
inline constexpr engine::Color kDanger{0.94f, 0.33f, 0.30f, 1.0f};
inline constexpr engine::Color kOutline{0.05f, 0.06f, 0.14f, 0.85f};
/// The characters' colours: their models (content/models) and their icons wherever they are shown.
inline constexpr engine::Color kTutorial = kText;
inline constexpr engine::Color kHarvester = kGo;
inline constexpr engine::Color kHammer = kDanger;
inline constexpr engine::Color kTrigger = kAccent;
inline constexpr engine::Color kSuper = kPink;
} // namespace palette

/// Where a rectangle sits in its parent (the engine's anchor rules). The defaults centre a
/// 100 x 100 square.
struct Placement
{
    engine::Vector2 m_anchorMin{0.5f};
    engine::Vector2 m_anchorMax{0.5f};
    engine::Vector2 m_pivot{0.5f};
    /// Offset of the pivot from the anchors, canvas units.
    engine::Vector2 m_position{0.0f};
    /// Size beyond the anchors' span, canvas units (the size itself when the anchors coincide).
    engine::Vector2 m_size{100.0f};

    /// A fixed-size rectangle anchored at one point of the parent.
    static Placement At(engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size);
    /// Covers the parent, inset by margin on every side.
    static Placement Fill(float margin = 0.0f);
};

/// A screen-space canvas at the root of the scene: Canvas, CanvasScaler (kReferenceResolution,
/// expanded so the whole reference area shows on any screen) and a RectTransform.
engine::SceneObject& MakeCanvas(engine::Scene& scene, std::string name, int sortingOrder);

/// A new object under parent with a RectTransform placed as asked.
engine::SceneObject& MakeRect(engine::Transform& parent, std::string name, const Placement& placement);

struct PanelDesc
{
    std::string m_name = "Panel";
    Placement m_placement = Placement::Fill();
    engine::Color m_color = palette::kPanel;
    /// Rounded rectangle when above 0, plain rectangle otherwise.
    float m_cornerRadius = 36.0f;
    /// Catches pointer presses, so the screens below it do not get them.
    bool m_blocksPointer = true;
};
engine::Image& MakePanel(engine::Transform& parent, const PanelDesc& desc);

struct LabelDesc
{
    std::string m_name = "Label";
    Placement m_placement;
    std::string m_text;
    float m_fontSize = 56.0f;
    engine::Color m_color = palette::kText;
    engine::FontStyle m_font = engine::FontStyle::Bold;
    engine::TextAnchor m_alignment = engine::TextAnchor::MiddleCenter;
    /// A dark outline keeps the text readable over any colour.
    bool m_outline = false;
};
engine::TextLabel& MakeLabel(engine::Transform& parent, const LabelDesc& desc);

/// An icon image (white shapes tinted by color).
engine::Image& MakeIcon(engine::Transform& parent, std::string name, engine::Icon icon,
                        const Placement& placement, engine::Color color = palette::kText);

struct ButtonDesc
{
    std::string m_name = "Button";
    Placement m_placement = Placement::At({0.5f, 0.5f}, {0.0f, 0.0f}, {220.0f, 220.0f});
    engine::Color m_color = palette::kBlue;
    /// Half the shorter side gives a round button.
    float m_cornerRadius = 48.0f;
    std::optional<engine::Icon> m_icon;
    /// Drawn under the icon when both are given, centred alone otherwise.
    std::string m_label;
    float m_labelSize = 54.0f;
    /// A sound of the bank, played on each press ("click" or "click_back").
    std::string m_clickSound = "click";
    /// Seconds of real time between the press and the action.
    float m_activeAnimationTime = 0.26f;
    bool m_startActive = true;
    /// The way back of its screen: Escape (the device's back button) clicks it while it is in front.
    bool m_isBackButton = false;
};
/// The button's root carries the RectTransform, the rounded Image, engine::Button, the Animator
/// ("button" controller, real time), the AudioSource ("UI" group), an AnimatorEventDisableMe aimed
/// at itself (the leaving animation hides it), a BackButton when asked, and the ButtonControl last.
ButtonRef MakeButton(engine::Transform& parent, const ButtonDesc& desc);

/// Binds a click to a screen's handler (see game/flow/button_control.h).
using Gribo::BindClick;

} // namespace Gribo::ui
