/*
 * Covers the object tree and some of the tools around it. Marker components with labels show the
 * order of searches and how references fare in a copy. Further tests fix what re-parenting does to
 * a pose, the refusal of values that are not finite, and when a transform's change stamp grows.
 * Separate small tests cover seeded random ranges and the registry that finds assets by name and
 * type.
 */
#include "engine/core/behaviour.h"
#include "engine/core/random.h"
#include "engine/math/euler.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

#include <gmock/gmock.h>

namespace {

class Marker : public engine::Behaviour
{
public:
    explicit Marker(std::string label = {}) : m_label(std::move(label)) {}
    std::string m_label;
    // One reference to an object and one to a component, so the copy test can check that both
    // kinds are redirected.
    engine::Ref<engine::SceneObject> m_partner;
    engine::Ref<Marker> m_sibling;
    // Shows whether a template or its copy has woken, and how often.
    int m_awakes = 0;

protected:
    void Awake() override { ++m_awakes; }
};

// Keeps the order of the search, so that the tests can compare it with a plain list of names.
std::vector<std::string> Labels(const std::vector<Marker*>& markers)
{
    std::vector<std::string> labels;
    for (const Marker* marker : markers)
    {
        labels.push_back(marker->m_label);
    }
    return labels;
}

using ObjectsTest = testing_support::EngineTest;

TEST_F(ObjectsTest, SearchesFollowHierarchyOrderAndIncludeInactiveWhenAsked)
{
    engine::SceneObject& root = scene.CreateObject("root");
    root.AddComponent<Marker>("root");
    engine::SceneObject& a = scene.CreateObject("a", &root.GetTransform());
    a.AddComponent<Marker>("a");
    engine::SceneObject& a1 = scene.CreateObject("a1", &a.GetTransform());
    a1.AddComponent<Marker>("a1");
    engine::SceneObject& b = scene.CreateObject("b", &root.GetTransform());
    b.AddComponent<Marker>("b");
    b.SetActive(false);
    a.GetTransform().SetAsLastSibling(); // order is now b, a

    // A parent comes before its children, and siblings follow their current order rather than the
    // order of creation. The inactive b appears only because it is asked for.
    EXPECT_THAT(Labels(root.GetComponentsInChildren<Marker>(true)),
                testing::ElementsAre("root", "b", "a", "a1"));
    EXPECT_THAT(Labels(root.GetComponentsInChildren<Marker>()), testing::ElementsAre("root", "a", "a1"));
    EXPECT_THAT(Labels(scene.FindObjectsOfType<Marker>(true)), testing::ElementsAre("root", "b", "a", "a1"));
    EXPECT_EQ(scene.FindObject("root/a/a1"), &a1);
    for (const bool includeInactive : {true, false})
    {
        std::vector<Marker*> visited;
        root.ForEachComponentInChildren<Marker>([&visited](Marker& marker) { visited.push_back(&marker); },
                                                includeInactive);
        // The visiting form must find the same components in the same order as the collecting
        // form, with and without inactive objects.
        EXPECT_EQ(visited, root.GetComponentsInChildren<Marker>(includeInactive)) << includeInactive;
    }
}

TEST_F(ObjectsTest, ReparentingKeepsTheWorldPoseOrTheLocalOne)
{
    engine::SceneObject& parent = scene.CreateObject("parent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalRotation(engine::Euler(0, 90, 0));
    parent.GetTransform().SetLocalScale({2, 2, 2});
    engine::SceneObject& child = scene.CreateObject("child");
    child.GetTransform().SetLocalPosition({1, 2, 3});

    // True keeps the world pose, so the local values have to absorb the parent's. At a parent
    // scale of 2 the child's local scale becomes 0.5, and the world scale stays 1.
    child.GetTransform().SetParent(&parent.GetTransform(), true);
    const engine::Vector3 world = child.GetTransform().Position();
    EXPECT_NEAR(world.x, 1.0f, 1e-5f);
    EXPECT_NEAR(world.y, 2.0f, 1e-5f);
    EXPECT_NEAR(world.z, 3.0f, 1e-5f);
    EXPECT_NEAR(child.GetTransform().LossyScale().x, 1.0f, 1e-6f);

    // Detaching with the world pose kept makes the local position (1,2,3) again, which the next
    // call then carries over unchanged.
    child.GetTransform().SetParent(nullptr, true);
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    // Local (1,2,3) under a parent turned 90 degrees about y and scaled 2: x goes to -z.
    const engine::Vector3 moved = child.GetTransform().Position();
    // Scaling by 2 gives (2,4,6), the turn makes it (6,4,-2), and the parent's position adds 10 to
    // x: (16,4,-2).
    EXPECT_NEAR(moved.x, 10.0f + 6.0f, 1e-4f);
    EXPECT_NEAR(moved.y, 4.0f, 1e-4f);
    EXPECT_NEAR(moved.z, -2.0f, 1e-4f);
}

TEST_F(ObjectsTest, NonFiniteValuesAreRefusedWithALogLine)
{
    engine::SceneObject& object = scene.CreateObject("steady");
    object.GetTransform().SetLocalPosition({1, 2, 3});
    testing_support::LogCapture log;
    object.GetTransform().SetLocalPosition({NAN, 0, 0});
    object.GetTransform().SetLocalRotation(engine::Quaternion(NAN, 0, 0, 0));
    EXPECT_EQ(object.GetTransform().LocalPosition(), engine::Vector3(1, 2, 3));
    // One error for the position and one for the rotation. The position set earlier must survive.
    EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Error), 2);
}

TEST_F(ObjectsTest, ACopyPointsItsInnerReferencesIntoTheCopy)
{
    engine::SceneObject& pool = scene.CreateObject("pool");
    engine::SceneObject& outside = scene.CreateObject("outside");
    engine::SceneObject& prefab = scene.CreateObject("prefab");
    // Done before the markers are added, so neither of them wakes and the copy starts out inactive
    // too.
    prefab.SetActive(false);
    engine::SceneObject& part = scene.CreateObject("part", &prefab.GetTransform());
    Marker& head = prefab.AddComponent<Marker>("head");
    Marker& tail = part.AddComponent<Marker>("tail");
    head.m_partner = engine::Ref<engine::SceneObject>(part);
    head.m_sibling = engine::Ref<Marker>(tail);
    // The one reference that leaves the template. The copy has to keep this target while the two
    // above move to the copied part.
    tail.m_partner = engine::Ref<engine::SceneObject>(outside);

    engine::SceneObject& copy = engine.Instantiate(prefab, &pool.GetTransform());
    EXPECT_FALSE(copy.ActiveSelf()) << "a copy of an inactive template is inactive";
    Marker* copiedHead = copy.GetComponent<Marker>();
    ASSERT_NE(copiedHead, nullptr);
    EXPECT_EQ(copiedHead->m_awakes, 0);
    // Child(0) of the copy is the copied part. Finding the original part here would mean that the
    // copy still pointed into its template.
    EXPECT_EQ(copiedHead->m_partner.Get(), &copy.GetTransform().Child(0)->GetObject());
    EXPECT_EQ(copiedHead->m_sibling.Get(), copy.GetTransform().Child(0)->GetObject().GetComponent<Marker>());
    EXPECT_EQ(copy.GetTransform().Child(0)->GetObject().GetComponent<Marker>()->m_partner.Get(), &outside)
        << "references outside the template stay";
    copy.SetActive(true);
    // Activation wakes the copy once, which also shows that its Awake had been waiting since the
    // copying.
    EXPECT_EQ(copiedHead->m_awakes, 1);
    EXPECT_EQ(head.m_awakes, 0) << "the inactive template never woke";
}

TEST(RandomTest, RangesFollowTheEngineRulesAndSeedsRepeat)
{
    engine::Random random(42);
    // Draws in step with the first generator. Each draw from one is matched by the same draw from
    // the other, or the comparison of integers would drift apart.
    engine::Random again(42);
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i)
    {
        const int value = random.Range(3, 6);
        EXPECT_GE(value, 3);
        EXPECT_LT(value, 6) << "the integer maximum is excluded";
        // Seeing 3 at least once shows that the minimum is included, which the bounds checks alone
        // cannot tell.
        sawMin = sawMin || value == 3;
        EXPECT_EQ(value, again.Range(3, 6));
        // The bounds are given in reverse, and the result must still lie between them.
        const float f = random.Range(2.0f, -2.0f);
        EXPECT_GE(f, -2.0f);
        EXPECT_LE(f, 2.0f);
        again.Range(2.0f, -2.0f);
        // The small margin allows for rounding in the computed length.
        EXPECT_LE(glm::length(random.InsideUnitSphere()), 1.0f + 1e-6f);
        again.InsideUnitSphere();
    }
    EXPECT_TRUE(sawMin);
    EXPECT_EQ(random.Range(5, 5), 5);
    // An empty or reversed integer range gives back its first argument.
    EXPECT_EQ(random.Range(5, 2), 5);
}

} // namespace

namespace {

TEST(AssetRegistryTest, AssetsAreFoundByNameAndTypeAndMadeOnce)
{
    struct Volumes
    {
        float m_master = 0.0f;
    };
    engine::AssetRegistry assets;
    EXPECT_EQ(assets.Find<Volumes>("Player"), nullptr);
    Volumes& made = assets.GetOrAdd<Volumes>("Player");
    made.m_master = -6.0f;
    // Comparing addresses shows that the second request returned the same asset and not an equal
    // one.
    EXPECT_EQ(&assets.GetOrAdd<Volumes>("Player"), &made);
    EXPECT_EQ(assets.Find<int>("Player"), nullptr) << "the same name under another type is another asset";
    EXPECT_FLOAT_EQ(assets.Find<Volumes>("Player")->m_master, -6.0f);
}

} // namespace

namespace {

using ChangeStampTest = testing_support::EngineTest;

TEST_F(ChangeStampTest, GrowsWithEveryChangeInTheChain)
{
    engine::SceneObject& a = scene.CreateObject("a");
    engine::SceneObject& b = scene.CreateObject("b");
    engine::SceneObject& child = scene.CreateObject("child", &a.GetTransform());
    uint64_t seen = child.GetTransform().ChangeStamp();
    // Compares with the stamp from the last call and then remembers the new one, so each check
    // sees only what was written since the check before it.
    const auto changed = [&] {
        const uint64_t now = child.GetTransform().ChangeStamp();
        const bool grew = now > seen;
        seen = now;
        return grew;
    };
    child.GetTransform().SetLocalPosition({1, 0, 0});
    EXPECT_TRUE(changed()) << "own write";
    a.GetTransform().SetLocalPosition({0, 1, 0});
    EXPECT_TRUE(changed()) << "parent write";
    // At this point b is not above the child in the tree, so its move must not count.
    b.GetTransform().SetLocalPosition({5, 0, 0});
    EXPECT_FALSE(changed()) << "an unrelated object";
    // Keeps the world pose and does not touch the child itself, yet the stamp must grow because
    // the chain above it has changed.
    a.GetTransform().SetParent(&b.GetTransform(), true);
    EXPECT_TRUE(changed()) << "an ancestor re-parented";
    // Nothing was written since the last check, so reading the stamp does not raise it.
    EXPECT_FALSE(changed());
}

} // namespace
