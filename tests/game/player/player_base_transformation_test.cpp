// Transformations through real touches of the bases: which bases change the character, what a
// discovery base reports, where the graphics go, and what the state change's subscribers see.
#include "game/player/player_base_transformation.h"

#include "engine/render/renderer.h"
#include "game/level/level_manager.h"
#include "game/player/player_base.h"
#include "game/player/player_state.h"
#include "game/player/player_tags.h"
#include "game/progress/player_data.h"
#include "tests/game/player/player_rig_world.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace player_test {
namespace {

using Gribo::PlayerBase;
using Gribo::PlayerState;
using State = PlayerState::State;

// Base turns the kind into two flags: Starting and Discovery set one each, and Ordinary leaves
// both false.
enum class BaseKind
{
    Starting,
    Ordinary,
    Discovery,
};

/// A level with a starting base (Tutorial) and the bases a test asks for, then the player.
class TransformationWorld : public PlayerRigWorld
{
public:
    // Handles to the parts of one base that the tests look at. The scene owns the objects, so a
    // Made must not be used after its world is gone.
    struct Made
    {
        PlayerBase* base;
        engine::SceneObject* graphics;
        // The base's own particles, not the burst that belongs to the player.
        engine::ParticleSystem* particles;
        engine::MeshRenderer* renderer;
        engine::Transform* quad;
    };

    TransformationWorld()
    {
        Floor();
        // Must come before the first call of Base, which copies this pointer into the base's
        // settings; a base made earlier would get an empty material.
        _okMaterial = engine::MakeUnlitMaterial("Ok", engine::Color(0, 1, 0, 1));
        // At x = -6 the starting pad lies clear of the pads that the tests place at x = 0 and
        // beyond, so a drop onto one of those does not touch it.
        starting = Base("Tutorial", BaseKind::Starting, State::Tutorial, -6.0f);
    }

    // Builds a base from two separate objects: the pad on the floor, with collider, tag and
    // renderer, and the holder above and behind it, with the PlayerBase, graphics, quad and
    // particles. Set the found flags in playerData before calling this, since an ordinary or
    // discovery base reads them when it is created.
    Made Base(const std::string& name, BaseKind kind, State character, float x)
    {
        engine::SceneObject& pad = Box("Base " + name, Vector3(x, 0.05f, 0), Vector3(1, 0.1f, 1));
        // The tag sits on the pad because the ball's contact is with the pad's collider; AddPlayer
        // gives the same tag to the transformation.
        pad.SetTag(Gribo::kBaseTag);
        auto& renderer = pad.AddComponent<engine::MeshRenderer>();
        // Two slots, so that a change of the wrong one is noticed: slot 0 is the frame and slot 1
        // is the one that m_materialElement names.
        renderer.SetMaterials({engine::MakeUnlitMaterial("Frame", engine::Color(1.0f)),
                               engine::MakeUnlitMaterial("Locked", engine::Color(0.5f))});
        engine::SceneObject& holder = scene.CreateObject("Holder " + name);
        holder.GetTransform().SetPosition(Vector3(x, 1, 3));
        engine::SceneObject& graphics = scene.CreateObject("Graphics " + name, &holder.GetTransform());
        // Inactive from the start, so active graphics in a test prove that a transformation or the
        // player's start switched them on.
        graphics.SetActive(false);
        engine::SceneObject& quad = scene.CreateObject("Quad " + name, &holder.GetTransform());

        PlayerBase::Settings settings;
        settings.m_isForStartingOnly = kind == BaseKind::Starting;
        settings.m_isForDiscovering = kind == BaseKind::Discovery;
        settings.m_tr = &holder.GetTransform();
        settings.m_playerData = &playerData;
        settings.m_meshRenderer = &renderer;
        // The collider is on the pad while the component is on the holder, so this setting is what
        // ties a touched pad to its base.
        settings.m_colliderCenter = pad.GetComponent<engine::BoxCollider>();
        settings.m_materialOk = _okMaterial;
        settings.m_materialElement = 1;
        // Particles turns off play on awake, so IsPlaying can serve as proof that the base was
        // used.
        settings.m_particleSystem = &Particles("Base particles " + name, &holder.GetTransform());
        settings.m_particlesColor = engine::Color(0.2f, 0.4f, 0.6f, 1.0f);
        settings.m_characterToFind = character;
        settings.m_gameObjectAndTransform = {&graphics, &graphics.GetTransform()};
        settings.m_isUsingQuadGround = true;
        settings.m_quadTransform = &quad.GetTransform();
        // The quad goes from a tenth of its size to full size. The tests tell a base not yet found
        // from a found one by these two scales.
        settings.m_quadScaleStart = Vector3(0.1f);
        settings.m_quadScaleEnd = Vector3(1.0f);
        // 0.01 per physics step: the growth passes within the stopping tolerance of the end scale.
        settings.m_growingSpeed = 0.5f;
        auto& base = holder.AddComponent<PlayerBase>(settings);
        return Made{&base, &graphics, settings.m_particleSystem.Get(), &renderer, &quad.GetTransform()};
    }

    /// The player, once every base is in the scene (the transformation collects them on creation).
    void AddPlayer(State startState)
    {
        // The ball rests on the floor at z = -5, off the row of pads at z = 0, so no base is
        // touched until Touch moves it.
        player = &PlayerBall(Vector3(-3, kBallRadius, -5));
        graphicsParent = &scene.CreateObject("Graphics parent", &player->GetTransform()).GetTransform();
        PlayerState::Settings state;
        state.m_parentGraphicsTransform = graphicsParent;
        state.m_placeHolder = &scene.CreateObject("Placeholder", &player->GetTransform());
        state.m_state = startState;
        // The player starts with this base's graphics, and the base is where they return at the
        // first transformation. That holds for any startState, so a player starting as Trigger
        // still wears the Tutorial graphics.
        state.m_playerBaseAtStart = starting.base;
        state.m_playerGraphics = {starting.graphics, &starting.graphics->GetTransform()};
        // Added before the transformation, whose settings need the pointer to it.
        playerState = &player->AddComponent<PlayerState>(state);

        Gribo::PlayerBaseTransformation::Settings transformation;
        transformation.m_colliderBaseTag = Gribo::kBaseTag;
        transformation.m_playerState = playerState;
        transformation.m_particleSystem = &Particles("Burst", &player->GetTransform());
        burst = transformation.m_particleSystem.Get();
        player->AddComponent<Gribo::PlayerBaseTransformation>(transformation);
    }

    /// The pad lies 3 units before its holder, at floor level: drops the ball onto it.
    void Touch(const Made& made)
    {
        // The holder is at (x, 1, 3), so the ball starts at (x, 2, 0), straight above the pad. The
        // pad's top is at 0.1 and the radius 0.25, so the centre falls 1.65 units before the
        // contact, within the 40 steps that Drop runs by default.
        Drop(*player,
             made.base->GetObject().GetTransform().Position() + Vector3(0, 0, -3) + Vector3(0, 1.0f, 0));
    }

    // Compares the pointer and not the colour: the slot must hold the very material from the
    // settings. Index 1 must stay equal to m_materialElement.
    bool OkMaterialOn(const Made& made) const { return made.renderer->SharedMaterials()[1] == _okMaterial; }

    // One record shared by the bases of this world. Each base gets its address, so a flag set here
    // is seen by bases created afterwards.
    Gribo::PlayerData playerData;
    Made starting{};
    engine::SceneObject* player = nullptr;
    engine::Transform* graphicsParent = nullptr;
    PlayerState* playerState = nullptr;
    engine::ParticleSystem* burst = nullptr;

private:
    engine::MaterialPtr _okMaterial;
};

struct StateRecorder
{
    // The callbacks hold this recorder's address, so it must stay where it was created and not be
    // copied or moved. Both signals are static members, so the recorder needs no world.
    StateRecorder()
    {
        stateChange = PlayerState::m_onStateChange.Subscribe([this](State s) { states.push_back(s); });
        discovery = Gribo::LevelManager::m_onTouchedCharacterBase.Subscribe([this] { ++discoveries; });
    }
    std::vector<State> states;
    int discoveries = 0;
    // Declared after the data the callbacks write to, so the subscriptions are destroyed first.
    engine::Subscription stateChange;
    engine::Subscription discovery;
};

void SetFound(Gribo::PlayerData& data, State character)
{
    switch (character)
    {
    case State::Harvester:
        data.p_harvesterFound(true);
        break;
    case State::Hammer:
        data.p_hammerFound(true);
        break;
    case State::Trigger:
        data.p_triggerFound(true);
        break;
    case State::Super:
        data.p_superFound(true);
        break;
    // The tutorial character has no found flag, so there is nothing to set.
    case State::Tutorial:
        break;
    }
}

struct TouchCase
{
    const char* name;
    BaseKind kind;
    State character;
    // Whether the character was already found in the player data when the base is created.
    bool foundBefore;
    State startState;
    // The expected outcome, from which the test derives the state, events, graphics and particles.
    bool transforms;
};

class TouchOfABase : public ::testing::TestWithParam<TouchCase>
{};

TEST_P(TouchOfABase, TransformsOnlyIntoAFoundCharacterOrAtTheFirstFind)
{
    const TouchCase& c = GetParam();
    TransformationWorld world;
    if (c.foundBefore)
    {
        // Has to happen before the base is made: the flag is read at creation, and setting it
        // later would leave the base undiscovered.
        SetFound(world.playerData, c.character);
    }
    const TransformationWorld::Made made = world.Base("Touched", c.kind, c.character, 0.0f);
    world.AddPlayer(c.startState);
    StateRecorder recorder;

    world.Touch(made);

    const bool discovery = c.kind == BaseKind::Discovery;
    EXPECT_EQ(world.playerState->p_state(), c.transforms ? c.character : c.startState);
    // The whole list is compared, so a second event from the same touch would fail as well as a
    // missing one.
    EXPECT_EQ(recorder.states, c.transforms ? std::vector<State>{c.character} : std::vector<State>{});
    EXPECT_EQ(made.graphics->ActiveSelf(), c.transforms);
    EXPECT_EQ(made.particles->IsPlaying(), c.transforms) << "the base's particles";
    EXPECT_EQ(world.burst->IsPlaying(), c.transforms) << "the player's burst";
    // An ordinary base transforms the player without reporting a find; the report needs both a
    // transformation and a discovery base.
    EXPECT_EQ(recorder.discoveries, c.transforms && discovery ? 1 : 0);
    // A starting base does nothing on creation, so it never reads the found flags.
    const bool foundAtCreation = c.foundBefore && c.kind != BaseKind::Starting;
    // A base becomes discovered in one of two ways. The ordinary Hammer base found before is
    // discovered from its creation; the new Harvester base becomes so through the touch. The
    // starting Super base stays undiscovered although its flag is set.
    EXPECT_EQ(made.base->p_isThisPlayerDiscovered(), foundAtCreation || (c.transforms && discovery));
    // The material has to follow the discovered flag in both directions, also for a base that
    // refused to transform.
    EXPECT_EQ(world.OkMaterialOn(made), made.base->p_isThisPlayerDiscovered());
}

// The rows pair each rule with its opposite: the same found flag that opens an ordinary base
// closes a discovery base.
const TouchCase kTouches[] = {
    // An ordinary base gives a character found in an earlier play.
    {"OrdinaryBaseOfAFoundCharacter", BaseKind::Ordinary, State::Hammer, true, State::Tutorial, true},
    {"OrdinaryBaseOfACharacterNeverFound", BaseKind::Ordinary, State::Hammer, false, State::Tutorial, false},
    // The discovery base works for the first find only.
    {"DiscoveryBaseNotFoundYet", BaseKind::Discovery, State::Harvester, false, State::Tutorial, true},
    {"DiscoveryBaseFoundInAnEarlierPlay", BaseKind::Discovery, State::Harvester, true, State::Tutorial,
     false},
    {"BaseOfTheCurrentCharacter", BaseKind::Ordinary, State::Trigger, true, State::Trigger, false},
    // A starting base is never registered, though its collider carries the tag.
    {"StartingBase", BaseKind::Starting, State::Super, true, State::Tutorial, false},
};
INSTANTIATE_TEST_SUITE_P(PlayerBaseTransformation, TouchOfABase, ::testing::ValuesIn(kTouches),
                         [](const ::testing::TestParamInfo<TouchCase>& test) {
                             return std::string(test.param.name);
                         });

TEST(PlayerBaseTransformation, SubscribersSeeTheNewStateAndTheNewGraphicsActiveOnThePlayer)
{
    TransformationWorld world;
    world.playerData.p_superFound(true);
    const TransformationWorld::Made super = world.Base("Super", BaseKind::Ordinary, State::Super, 0.0f);
    world.AddPlayer(State::Tutorial);
    std::vector<std::string> seen;
    // The text is built inside the callback, so it records the world at the moment of the event
    // and not after the touch is over.
    const engine::Subscription subscription = PlayerState::m_onStateChange.Subscribe([&](State s) {
        seen.push_back(std::to_string(static_cast<int>(s)) + " state " +
                       std::to_string(static_cast<int>(world.playerState->p_state())) + " graphics " +
                       (super.graphics->ActiveInHierarchy() ? "active" : "inactive") + " under " +
                       super.graphics->GetTransform().Parent()->GetObject().Name() + " particles " +
                       (super.particles->IsPlaying() ? "on" : "off"));
    });

    world.Touch(super);

    // 4 is the number of State::Super, both as the event's argument and as the state already
    // stored. The graphics are moved and active before the event, while the base's particles start
    // after it. Moving the event earlier in the transformation would show subscribers the old
    // state or graphics.
    EXPECT_EQ(seen,
              std::vector<std::string>{"4 state 4 graphics active under Graphics parent particles off"});
}

TEST(PlayerBaseTransformation, TheGraphicsGoBackOnTheirBaseAndTheDiscoveryBaseWorksOnce)
{
    TransformationWorld world;
    world.playerData.p_hammerFound(true);
    const TransformationWorld::Made harvester =
        world.Base("Harvester", BaseKind::Discovery, State::Harvester, 0.0f);
    const TransformationWorld::Made hammer = world.Base("Hammer", BaseKind::Ordinary, State::Hammer, 4.0f);
    world.AddPlayer(State::Tutorial);
    StateRecorder recorder;
    // Checked before any touch: creating the player has already moved the starting graphics onto
    // it, so finding them back on their base later means something.
    ASSERT_EQ(world.starting.graphics->GetTransform().Parent(), world.graphicsParent);
    ASSERT_TRUE(world.starting.graphics->ActiveSelf());

    world.Touch(harvester);
    world.Touch(hammer);
    // Harvester was found by the first touch, so this one must leave the Hammer in place.
    world.Touch(harvester);

    EXPECT_EQ(recorder.states, (std::vector<State>{State::Harvester, State::Hammer}))
        << "the second touch of the discovery base does nothing";
    EXPECT_EQ(recorder.discoveries, 1);
    // Despite its name this follows the base whose graphics the player now wears, which is how the
    // next change knows where to return them.
    EXPECT_EQ(world.playerState->p_playerBaseAtStart(), hammer.base);
    EXPECT_EQ(hammer.graphics->GetTransform().Parent(), world.graphicsParent);
    for (const TransformationWorld::Made* back :
         std::vector<const TransformationWorld::Made*>{&world.starting, &harvester})
    {
        const engine::Transform& graphics = back->graphics->GetTransform();
        EXPECT_EQ(graphics.Parent(), back->base->p_transform()) << back->graphics->Name();
        EXPECT_FALSE(back->graphics->ActiveSelf()) << back->graphics->Name();
        // Back at their base's origin, so no offset from the time on the player is left over.
        EXPECT_LT(physics_test::Distance2(graphics.LocalPosition(), Vector3(0.0f)), 1e-10f);
    }
}

TEST(PlayerBase, AGroundQuadGrowsAfterTheFindAndIsFullSizeAtOnceWhenFoundBefore)
{
    TransformationWorld world;
    world.playerData.p_triggerFound(true);
    const TransformationWorld::Made earlier = world.Base("Earlier", BaseKind::Ordinary, State::Trigger, 8.0f);
    const TransformationWorld::Made fresh = world.Base("Fresh", BaseKind::Discovery, State::Harvester, 0.0f);
    world.AddPlayer(State::Tutorial);
    // Full size straight from creation, before any physics step has run.
    EXPECT_EQ(earlier.quad->LocalScale(), Vector3(1.0f));
    EXPECT_TRUE(world.OkMaterialOn(earlier));
    EXPECT_EQ(fresh.quad->LocalScale(), Vector3(0.1f));

    world.Touch(fresh);
    EXPECT_TRUE(fresh.base->p_isQuadGroundGrowing());
    // Touch runs 40 steps and part of them is the fall, so at 0.01 per step the quad has gained
    // less than 0.4 and is still growing.
    const float grown = fresh.quad->LocalScale().x;
    EXPECT_GT(grown, 0.1f);
    // Going from 0.1 to 1.0 at 0.01 per step takes about 90 steps, so 150 leave a margin.
    world.Steps(150);
    EXPECT_FALSE(fresh.base->p_isQuadGroundGrowing());
    EXPECT_NEAR(fresh.quad->LocalScale().x, 1.0f, 0.02f) << "stops within the tolerance, not snapped";
}

TEST(PlayerState, AnswersTheStateQueryOnlyWhileEnabled)
{
    TransformationWorld world;
    world.AddPlayer(State::Trigger);
    // The query is a static signal with a return value, so other code can ask for the state
    // without a pointer to the player.
    EXPECT_EQ(PlayerState::m_onGetState.Raise(), State::Trigger);
    world.Steps(1);
    EXPECT_EQ(world.scene.FindObject("Player/Placeholder"), nullptr)
        << "the editing placeholder is destroyed";
    world.playerState->SetEnabled(false);
    // The signal outlives the component, so disabling has to take the answer off it; an answer
    // left behind would keep reporting the state of a disabled player.
    EXPECT_FALSE(PlayerState::m_onGetState.HasSubscribers());
}

} // namespace
} // namespace player_test
