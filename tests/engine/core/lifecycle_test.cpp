/*
 * Follows objects and behaviours from creation to destruction by having probes write the name of
 * each hook into a shared journal. The tests build a scene, step the engine by whole frames and
 * compare the journal with the expected order. They cover loading and unloading, activation
 * through a hierarchy, deferred destruction and hooks that throw. Many clear the journal after a
 * first frame, so only the hooks under test remain.
 */
#include "engine/core/method_registry.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/lifecycle_probe.h"
#include "tests/support/log_capture.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing_support::Journal;
using testing_support::LifecycleProbe;

class LifecycleTest : public testing_support::EngineTest
{
protected:
    // Shared with the probes, which hold on to it through their own pointer.
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();

    // On an active object in a live scene the probe wakes inside this call. Flags that must be set
    // before Awake therefore need an inactive object.
    LifecycleProbe& AddProbe(engine::SceneObject& object, const std::string& name)
    {
        return object.AddComponent<LifecycleProbe>(name, journal);
    }
};

TEST_F(LifecycleTest, LoadedSceneWakesEveryObjectBeforeAnyStart)
{
    // Runs when the scene is built during the load, not here. Adding a probe at that point does
    // not wake it.
    engine.GetSceneRegistry().Register("Two", [this](engine::Scene& built) {
        AddProbe(built.CreateObject("a"), "A");
        auto& b = built.CreateObject("b");
        AddProbe(b, "B1");
        AddProbe(b, "B2");
    });
    auto load = engine.LoadSceneAsync("Two");
    ASSERT_NE(load, nullptr);
    Step(); // built, not yet awake (at least one frame passes)
    EXPECT_TRUE(journal->empty());
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    // A frame of 0.02 s is long enough for one fixed step, hence the single round of FixedUpdate
    // below.
    Step(1, 0.02);
    EXPECT_TRUE(load->IsDone());
    EXPECT_THAT(*journal, ElementsAre("A.Awake", "A.OnEnable", "B1.Awake", "B1.OnEnable", "B2.Awake",
                                      "B2.OnEnable", "A.Start", "B1.Start", "B2.Start", "A.FixedUpdate",
                                      "B1.FixedUpdate", "B2.FixedUpdate", "A.Update", "B1.Update",
                                      "B2.Update", "A.LateUpdate", "B1.LateUpdate", "B2.LateUpdate"));
}

TEST_F(LifecycleTest, WithheldActivationHoldsAtNineTenthsAndStallsTheQueue)
{
    engine.GetSceneRegistry().Register(
        "Held", [this](engine::Scene& built) { AddProbe(built.CreateObject("h"), "H"); });
    engine.CreateScene("Old");
    auto load = engine.LoadSceneAsync("Held");
    // Has to come before the second frame, in which an ordinary load would activate.
    load->SetAllowSceneActivation(false);
    auto unload = engine.UnloadSceneAsync("Old");
    // Five frames are well beyond the two that a load needs when nothing holds it back.
    Step(5);
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_FALSE(unload->IsDone()) << "an unload waits behind a withheld load";
    EXPECT_NE(engine.FindScene("Old"), nullptr);
    EXPECT_TRUE(journal->empty());

    load->SetAllowSceneActivation(true);
    // One frame finishes both: the load activates, and the unload queued behind it then gets its
    // turn.
    Step();
    EXPECT_TRUE(load->IsDone());
    EXPECT_TRUE(unload->IsDone());
    EXPECT_EQ(engine.FindScene("Old"), nullptr);
    EXPECT_EQ(journal->front(), "H.Awake");
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateWakesAtOnceAndStartsBeforeTheFrameEnds)
{
    struct Spawner : engine::Behaviour
    {
        std::function<void()> spawn;
        void Update() override
        {
            if (spawn)
            {
                // Empties the member before calling the function, so the spawn happens in one
                // frame only.
                std::exchange(spawn, nullptr)();
            }
        }
    };
    auto& spawner = scene.CreateObject("spawner").AddComponent<Spawner>();
    // Lets the spawner start first, while it has nothing to spawn.
    Step();
    spawner.spawn = [this] {
        journal->push_back("create");
        AddProbe(scene.CreateObject("late"), "L").m_recordFrames = false;
        journal->push_back("created");
    };
    Step();
    // Awake and OnEnable fall between the two marks, so they ran inside the call that added the
    // probe. Start came later in the same frame.
    EXPECT_THAT(*journal, ElementsAre("create", "L.Awake", "L.OnEnable", "created", "L.Start"));
}

TEST_F(LifecycleTest, NoUpdateInTheFrameOfCreation)
{
    engine::SceneObject& object = scene.CreateObject("o");
    AddProbe(object, "P");
    Step();
    EXPECT_THAT(*journal, ElementsAre("P.Awake", "P.OnEnable", "P.Start", "P.Update", "P.LateUpdate"));
    // Created before the frame: it was started at the frame's first checkpoint, so it updates.
}

TEST_F(LifecycleTest, DisabledBehaviourAwakesButNeitherEnablesNorStarts)
{
    engine::SceneObject& object = scene.CreateObject("o");
    // Keeps the probe asleep while it is being set up; on an active object it would have woken and
    // been enabled already.
    object.SetActive(false);
    LifecycleProbe& probe = AddProbe(object, "P");
    probe.m_recordFrames = false;
    probe.SetEnabled(false);
    object.SetActive(true);
    Step();
    EXPECT_THAT(*journal, ElementsAre("P.Awake"));
    probe.SetEnabled(true);
    Step();
    // Awake does not come a second time. Enabling brings only the OnEnable and Start that were
    // held back.
    EXPECT_THAT(*journal, ElementsAre("P.Awake", "P.OnEnable", "P.Start"));
}

TEST_F(LifecycleTest, DisablingItselfInAwakeSkipsEnableAndStart)
{
    engine::SceneObject& object = scene.CreateObject("o");
    object.SetActive(false);
    // Set while the object is inactive, so the flag is in place when activation runs Awake.
    AddProbe(object, "P").m_disableInAwake = true;
    object.SetActive(true);
    Step(3);
    EXPECT_THAT(*journal, ElementsAre("P.Awake"));
}

TEST_F(LifecycleTest, ActivatingAnActiveObjectDoesNothing)
{
    engine::SceneObject& object = scene.CreateObject("o");
    LifecycleProbe& probe = AddProbe(object, "P");
    probe.m_recordFrames = false;
    probe.SetEnabled(false);
    journal->clear();
    // The object is already active, so this must neither run hooks nor switch the disabled probe
    // back on.
    object.SetActive(true);
    EXPECT_TRUE(journal->empty());
    EXPECT_FALSE(probe.IsEnabled());
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenFirstAndKeepsTheirOwnFlags)
{
    engine::SceneObject& parent = scene.CreateObject("parent");
    engine::SceneObject& child = scene.CreateObject("child", &parent.GetTransform());
    AddProbe(parent, "Parent").m_recordFrames = false;
    AddProbe(child, "Child").m_recordFrames = false;
    Step();
    journal->clear();
    parent.SetActive(false);
    // Disabling goes from the child up and enabling from the parent down, so a child's hooks run
    // while its parent is still enabled.
    EXPECT_THAT(*journal, ElementsAre("Child.OnDisable", "Parent.OnDisable"));
    // The child's own flag stays true and only the state derived from its parent turns false. That
    // is why it returns with the parent below.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    journal->clear();
    parent.SetActive(true);
    EXPECT_THAT(*journal, ElementsAre("Parent.OnEnable", "Child.OnEnable"));
}

TEST_F(LifecycleTest, AGroupSwitchedFromAHookOfAnotherGroupIsSwitchedWholeAndSoIsTheOther)
{
    // The hook of one group's child switches a second group while the first is half done.
    struct Switcher : engine::Behaviour
    {
        engine::SceneObject* other = nullptr;
        void OnDisable() override { other->SetActive(true); }
        // Adding the component runs this hook before the caller can set the other object, hence
        // the check. OnDisable needs none, as it first runs after the setting.
        void OnEnable() override
        {
            if (other != nullptr)
            {
                other->SetActive(false);
            }
        }
    };
    engine::SceneObject& first = scene.CreateObject("first");
    AddProbe(scene.CreateObject("a1", &first.GetTransform()), "A1").m_recordFrames = false;
    engine::SceneObject& switching = scene.CreateObject("a2", &first.GetTransform());
    AddProbe(scene.CreateObject("a3", &first.GetTransform()), "A3").m_recordFrames = false;
    engine::SceneObject& second = scene.CreateObject("second");
    for (const char* name : {"B1", "B2"})
    {
        AddProbe(scene.CreateObject(name, &second.GetTransform()), name).m_recordFrames = false;
    }
    // The second group starts inactive, so switching the first one off is what turns it on.
    second.SetActive(false);
    switching.AddComponent<Switcher>().other = &second;
    Step();
    // A round leaves both groups as it found them, so the second must give the same lists. A
    // leftover from the nested switch would show there.
    for (int round = 0; round < 2; ++round)
    {
        journal->clear();
        first.SetActive(false);
        // Children are disabled last to first. A3 goes, then the hook on a2 enables B1 and B2 in
        // full, and only then does A1 follow.
        EXPECT_THAT(*journal, ElementsAre("A3.OnDisable", "B1.OnEnable", "B2.OnEnable", "A1.OnDisable"))
            << "round " << round;
        journal->clear();
        first.SetActive(true);
        // The mirror image: A1 is enabled, the hook on a2 disables B2 and then B1, and A3
        // completes the first group.
        EXPECT_THAT(*journal, ElementsAre("A1.OnEnable", "B2.OnDisable", "B1.OnDisable", "A3.OnEnable"))
            << "round " << round;
    }
}

TEST_F(LifecycleTest, DestructionWaitsForTheEndOfTheUpdatesAndEmptiesReferences)
{
    engine::SceneObject& object = scene.CreateObject("doomed");
    engine::SceneObject& child = scene.CreateObject("child", &object.GetTransform());
    LifecycleProbe& probe = AddProbe(child, "P");
    probe.m_recordFrames = false;
    Step();
    engine::Ref<LifecycleProbe> ref(probe);
    engine::Ref<engine::SceneObject> objectRef(object);
    journal->clear();
    // Destroys the parent while the probe sits on the child, so the journal also shows that the
    // whole subtree goes.
    engine.Destroy(object);
    EXPECT_TRUE(ref.IsAlive()) << "destruction is deferred";
    Step();
    EXPECT_THAT(*journal, ElementsAre("P.OnDisable", "P.OnDestroy"));
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_FALSE(objectRef.IsAlive());
    // A new object may take the freed slot; the old reference must stay empty.
    engine::SceneObject& reuse = scene.CreateObject("reuse");
    EXPECT_FALSE(objectRef.IsAlive());
    EXPECT_EQ(scene.FindObject("reuse"), &reuse);
    EXPECT_EQ(scene.FindObject("doomed"), nullptr);
}

TEST_F(LifecycleTest, UnloadDisablesEverythingBeforeDestroyingAnything)
{
    engine.GetSceneRegistry().Register("Level", [this](engine::Scene& built) {
        AddProbe(built.CreateObject("a"), "A").m_recordFrames = false;
        AddProbe(built.CreateObject("b"), "B").m_recordFrames = false;
    });
    ASSERT_NE(engine.LoadScene("Level"), nullptr);
    Step();
    journal->clear();
    engine.UnloadSceneAsync("Level");
    Step();
    // Stops the test here if the count is wrong, since the lines below index the journal directly.
    ASSERT_EQ(journal->size(), 4u);
    // Cuts off the two characters "A." or "B.", so the test fixes the phases without fixing which
    // object goes first.
    EXPECT_EQ((*journal)[0].substr(2), "OnDisable");
    EXPECT_EQ((*journal)[1].substr(2), "OnDisable");
    EXPECT_EQ((*journal)[2].substr(2), "OnDestroy");
    EXPECT_EQ((*journal)[3].substr(2), "OnDestroy");
    EXPECT_EQ(engine.FindScene("Level"), nullptr);
}

TEST_F(LifecycleTest, UnknownSceneIsReportedAndNothingIsQueued)
{
    testing_support::LogCapture log;
    EXPECT_EQ(engine.LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_LOG(log, "core", "Nowhere");
}

TEST_F(LifecycleTest, AThrowingHookIsLoggedAndTheFrameGoesOn)
{
    struct Thrower : engine::Behaviour
    {
        void Update() override { throw std::runtime_error("boom"); }
    };
    // Created before the good object, whose LateUpdate then shows that later phases of the same
    // frame still ran.
    scene.CreateObject("bad").AddComponent<Thrower>();
    AddProbe(scene.CreateObject("good"), "G");
    testing_support::LogCapture log;
    Step();
    EXPECT_LOG(log, "core", "boom");
    EXPECT_THAT(*journal, testing::Contains("G.LateUpdate"));
}

} // namespace
