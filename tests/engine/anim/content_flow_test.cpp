// The shipped controllers driven the way the game drives them.
#include "tests/engine/anim/anim_fixture.h"

#include "engine/ui/rect_transform.h"

#include <gmock/gmock.h>

#include <cmath>

namespace {

using testing::ElementsAre;

// Stands for the transition mask's behaviour: what it does when the mask's events reach it.
class MaskReceiver : public engine::Behaviour
{
public:
    // Names of the events received, in order. The tests compare the whole list, so a repeated
    // event fails them as well as a missing one.
    std::vector<std::string> m_calls;
    /// The value the covered screen sets at once (entering the home screen uncovers straight away).
    int m_nextOnCover = 0;

    void OnScreen()
    {
        m_calls.push_back("covered");
        auto* animator = GetObject().GetComponent<engine::Animator>();
        // Zero holds the mask in its covered state. It has to come before the optional write
        // below, since the last value written is the one the next update sees.
        animator->SetInteger("Next", 0);
        if (m_nextOnCover != 0)
        {
            animator->SetInteger("Next", m_nextOnCover);
        }
    }
    void DisableMe()
    {
        m_calls.push_back("uncovered");
        // Must precede the deactivation: an inactive animator ignores SetInteger.
        GetObject().GetComponent<engine::Animator>()->SetInteger("Next", 0);
        GetObject().SetActive(false);
    }
};

class ContentFlowTest : public anim_test::AnimatorTest
{
protected:
    void SetUp() override
    {
        // A function-local static runs its initializer once per process, so the methods are
        // registered a single time although SetUp runs before each test.
        static const bool kRegistered = [] {
            engine::RegisterMethod<MaskReceiver>("GameManagerTransitionMaskOnScreen",
                                                 &MaskReceiver::OnScreen);
            engine::RegisterMethod<MaskReceiver>("DisableMe", &MaskReceiver::DisableMe);
            return true;
        }();
        (void)kRegistered;
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to use
        // controllers that were not loaded.
        ASSERT_TRUE(service.LoadContent(std::string(GRIBO_SOURCE_DIR) + "/content/anim")) << logs.Dump();
    }

    // The receiver goes on the same object as the animator, where its handlers look the animator
    // up at the time of the event. Keep-state is left at its default, so hiding the mask also
    // resets it.
    engine::Animator& MakeMask()
    {
        engine::SceneObject& mask = scene.CreateObject("mask");
        auto& animator = mask.AddComponent<engine::Animator>(service.FindController("transition_mask"));
        mask.AddComponent<MaskReceiver>();
        return animator;
    }
    // Dereferences without a check: the animator's object must carry a MaskReceiver, as the ones
    // from MakeMask do.
    static MaskReceiver& Receiver(engine::Animator& animator)
    {
        return *animator.GetObject().GetComponent<MaskReceiver>();
    }
    static engine::Vector3 Scale(engine::Animator& animator) { return animator.GetTransform().LocalScale(); }
};

class MaskVariantTest : public ContentFlowTest, public testing::WithParamInterface<int>
{};

TEST_P(MaskVariantTest, CoversHoldsWhileNextIsZeroThenUncoversAndHidesItself)
{
    engine::Animator& mask = MakeMask();
    mask.SetInteger("Next", GetParam());
    Step(60);
    EXPECT_THAT(Receiver(mask).m_calls, ElementsAre("covered"));
    EXPECT_FLOAT_EQ(Scale(mask).x, 1.0f);
    EXPECT_FLOAT_EQ(Scale(mask).y, 1.0f) << "fully covering";
    Step(120);
    EXPECT_THAT(Receiver(mask).m_calls, ElementsAre("covered")) << "held while Next is 0";
    EXPECT_TRUE(mask.GetCurrentStateInfo(0).IsName("Covered"));
    // Leaves through a different variant than it came in: 1 pairs with 4 and 2 with 3. For 1 to 4
    // the result is never 0, which would keep the mask covered.
    mask.SetInteger("Next", 5 - GetParam());
    Step(60);
    EXPECT_THAT(Receiver(mask).m_calls, ElementsAre("covered", "uncovered"));
    EXPECT_FALSE(mask.GetObject().ActiveSelf());
}
INSTANTIATE_TEST_SUITE_P(Next, MaskVariantTest, testing::Values(1, 2, 3, 4));

TEST_F(ContentFlowTest, MaskUncoversWhenNextIsSetAgainInsideTheCoverEvent)
{
    engine::Animator& mask = MakeMask();
    // The handler writes 0 and then 2 within one event, so no update sees the 0 and the mask
    // uncovers with no further call from the test.
    Receiver(mask).m_nextOnCover = 2;
    mask.SetInteger("Next", 2);
    Step(120);
    EXPECT_THAT(Receiver(mask).m_calls, ElementsAre("covered", "uncovered"));
}

TEST_F(ContentFlowTest, MaskShownAgainStartsUncovered)
{
    engine::Animator& mask = MakeMask();
    mask.SetInteger("Next", 1);
    Step(60);
    // The second write uncovers the mask, after which DisableMe turns the object off. Showing it
    // again must begin in Hidden at scale 0, not where the last run ended.
    mask.SetInteger("Next", 1);
    Step(60);
    mask.GetObject().SetActive(true);
    Step(1);
    EXPECT_TRUE(mask.GetCurrentStateInfo(0).IsName("Hidden"));
    EXPECT_FLOAT_EQ(Scale(mask).x, 0.0f);
}

TEST_F(ContentFlowTest, ButtonPressReturnsToRestAndLeavingThenShowingComesInAgain)
{
    engine::SceneObject& object = scene.CreateObject("button");
    auto& button = object.AddComponent<engine::Animator>(service.FindController("button"));
    // Gives the clip events a receiver on the button; its DisableMe is what can switch the object
    // off.
    object.AddComponent<MaskReceiver>();
    // With kept state the button comes back where it left off, so the return to Coming at the end
    // has to come from the controller and not from a reset.
    button.SetKeepStateOnDisable(true);
    Step(30);
    EXPECT_TRUE(button.GetCurrentStateInfo(0).IsName("Idle"));
    button.SetTrigger("Active");
    Step(2);
    EXPECT_LT(button.GetTransform().LocalScale().x, 1.0f) << "the press gives way first";
    Step(30);
    EXPECT_TRUE(button.GetCurrentStateInfo(0).IsName("Idle"));
    EXPECT_FLOAT_EQ(button.GetTransform().LocalScale().x, 1.0f);
    button.SetTrigger("Leaving");
    Step(30);
    EXPECT_FALSE(object.ActiveSelf()) << "the leaving clip hides the button";
    object.SetActive(true);
    Step(1);
    EXPECT_TRUE(button.GetCurrentStateInfo(0).IsName("Coming")) << "kept state, yet it comes in again";
    EXPECT_LT(button.GetTransform().LocalScale().x, 0.5f);
}

// Recursive check of a transform and everything below it. After the first bad pose the && skips
// the remaining children.
bool PoseIsFinite(const engine::Transform& transform)
{
    const engine::Vector3 p = transform.LocalPosition();
    const engine::Vector3 s = transform.LocalScale();
    const engine::Quaternion q = transform.LocalRotation();
    // One sum covers all ten numbers: a NaN or an infinity in any of them carries through, and
    // opposite infinities add up to NaN, which isfinite also rejects.
    bool finite = std::isfinite(p.x + p.y + p.z + s.x + s.y + s.z + q.x + q.y + q.z + q.w);
    for (const engine::Transform* child : transform.Children())
    {
        finite = finite && PoseIsFinite(*child);
    }
    return finite;
}

// The object and the children (by path) that the controller's clips animate.
engine::SceneObject& BuildAnimatedObjects(engine::Scene& scene, const std::string& name,
                                          const engine::AnimatorController& controller)
{
    engine::SceneObject& root = scene.CreateObject(name);
    for (const engine::PropertySlot& slot : controller.m_slots)
    {
        // Each slot's path is walked from the root again. An empty path skips the loop, so the
        // slot refers to the root itself.
        engine::Transform* at = &root.GetTransform();
        for (size_t start = 0; start < slot.m_path.size();)
        {
            // find gives npos for the last part, and min turns that into the end of the string.
            // For "a/b" the parts are [0, 1) and [2, 3); start then becomes 4 and the loop ends.
            const size_t end = std::min(slot.m_path.find('/', start), slot.m_path.size());
            const std::string part = slot.m_path.substr(start, end - start);
            engine::Transform* child = nullptr;
            for (engine::Transform* candidate : at->Children())
            {
                child = candidate->GetObject().Name() == part ? candidate : child;
            }
            // Reuses a child made for an earlier slot, so tracks that share a path share one
            // object instead of creating twins of the same name.
            at = child != nullptr ? child : &scene.CreateObject(part, at).GetTransform();
            start = end + 1;
        }
        // Added once per object, however many slots ask for it.
        if (slot.m_binding->m_component == "RectTransform" &&
            !at->GetObject().GetComponent<engine::RectTransform>())
        {
            at->GetObject().AddComponent<engine::RectTransform>();
        }
    }
    return root;
}

// Every state of every shipped controller, played to its end.
TEST_F(ContentFlowTest, EveryStateOfEveryControllerPlaysToFinitePoses)
{
    for (const std::string& name : service.Library().ControllerNames())
    {
        const auto controller = service.Library().FindController(name);
        engine::SceneObject& root = BuildAnimatedObjects(scene, name, *controller);
        auto& animator = root.AddComponent<engine::Animator>(controller);
        for (const engine::AnimatorState& state : controller->m_layers[0].m_states)
        {
            // Each state is started by hash at time 0 and then gets 30 frames of 0.05 s, 1.5 s in
            // all. Only the first layer is visited.
            animator.Play(state.m_nameHash, 0, 0.0f);
            for (int frame = 0; frame < 30; ++frame)
            {
                Step(1, 0.05);
                ASSERT_TRUE(PoseIsFinite(root.GetTransform())) << name << " " << state.m_name;
            }
        }
        // The capture is not cleared between controllers, so a message from one also fails the
        // checks of those after it; start with the first name reported.
        EXPECT_FALSE(logs.Contains("anim", "which is not there")) << name << "\n" << logs.Dump();
        EXPECT_EQ(logs.CountAtLevel(engine::LogLevel::Warning), 0) << name << "\n" << logs.Dump();
    }
}

} // namespace
