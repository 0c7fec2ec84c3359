// Object handles, component lifecycle, activation and deferred destruction.
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

namespace bc {
namespace {

using ::testing::ElementsAre;

// Records every callback with its object's name.
struct Recorder final : Component {
    // While this is null nothing is recorded, so callbacks that run before it is set leave no
    // trace.
    std::vector<std::string>* log = nullptr;
    std::function<void(Recorder&)> onUpdate;
    void Note(const char* what)
    {
        if (log) log->push_back(gameObject().name() + "." + what);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    // The entry is written before the hook runs, so an Update whose hook destroys the object or
    // throws is still in the log.
    void Update() override
    {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

class LifecycleTest : public test::EngineFixture {
protected:
    // The recorders write into `log` until they die: unload while it still exists.
    void TearDown() override { engine.scenes().UnloadAll(); }
    // Leaves log unset. Outside a build scope Awake and OnEnable have already run unrecorded when
    // this returns; call it inside one and set log before the scope closes, as Built does.
    Recorder& Make(const std::string& name, Transform* parent = nullptr)
    {
        auto& r = scene().CreateGameObject(name, parent).AddComponent<Recorder>();
        return r;
    }
    // AddComponent runs Awake at once, before the log pointer could be set: build inside a
    // scope so the fields are set first, like an instantiated template.
    Recorder& Built(const std::string& name, Transform* parent = nullptr)
    {
        Scene::BuildScope scope(scene());
        Recorder& r = Make(name, parent);
        r.log = &log;
        return r;
    }
    std::vector<std::string> log;
};

TEST_F(LifecycleTest, CallbacksRunInEngineOrder)
{
    Recorder& r = Built("a");
    RunFrames(2);
    // Only marks the object: it gets a third Update in the next frame, and OnDisable and OnDestroy
    // follow at that frame's end.
    GameObject::Destroy(&r.gameObject());
    RunFrames(1);
    EXPECT_THAT(log, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update", "a.Update", "a.OnDisable",
                                 "a.OnDestroy"));
}

TEST_F(LifecycleTest, HandlesReadAbsentAfterDestructionAndRejectReusedSlots)
{
    Recorder& r = Built("a");
    // One handle to the object and one to its component: destroying the object alone must empty
    // both.
    Ref<GameObject> object = &r.gameObject();
    Ref<Recorder> component = &r;
    GameObject::Destroy(object.Get());
    EXPECT_TRUE(object) << "destruction waits for the end of the frame";
    RunFrames(1);
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    // New objects reuse the freed slots, and the freed memory too (objects and transforms come
    // from free lists): the old handles must not resolve to them, nor the new ones miss.
    std::vector<Ref<GameObject>> made;
    for (int i = 0; i < 8; ++i) made.emplace_back(&scene().CreateGameObject("new"));
    // Components are added too, so that the old component handle is also tried against newly made
    // ones.
    for (Ref<GameObject>& m : made) m->AddComponent<Recorder>();
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    for (Ref<GameObject>& m : made) EXPECT_TRUE(m && m->GetComponent<Recorder>());
}

TEST_F(LifecycleTest, DestroyTwiceAndFromInsideOwnUpdateIsHarmless)
{
    Recorder& r = Built("a");
    // Three requests, two for the object and one for the component, while its Update is still
    // running. They must come to one OnDisable and one OnDestroy, and the two frames left must
    // bring no further Update.
    r.onUpdate = [](Recorder& self) {
        GameObject::Destroy(&self.gameObject());
        GameObject::Destroy(&self.gameObject());
        GameObject::Destroy(&self);
    };
    RunFrames(3);
    EXPECT_THAT(log, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.OnDisable", "a.OnDestroy"));
    EXPECT_EQ(scene().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingAParentTakesChildrenFirst)
{
    Recorder& parent = Built("parent");
    Built("child", &parent.transform());
    RunFrames(1);
    log.clear();
    // Both still update in their last frame. After that the child is taken down completely before
    // the parent's OnDisable, so a child's callbacks can still reach its parent.
    GameObject::Destroy(&parent.gameObject());
    RunFrames(1);
    EXPECT_THAT(log, ElementsAre("parent.Update", "child.Update", "child.OnDisable", "child.OnDestroy",
                                 "parent.OnDisable", "parent.OnDestroy"));
}

TEST_F(LifecycleTest, DeactivationPropagatesAndSparesChildrenInactiveThemselves)
{
    Recorder& root = Built("root");
    Built("a", &root.transform());
    Recorder* bp = nullptr;
    {
        // This outer scope keeps b asleep after the one inside Built closes. Switched off before
        // the outer scope ends, b never wakes here, which is why its Awake comes only with its
        // first activation below.
        Scene::BuildScope scope(scene());
        bp = &Built("b", &root.transform());
        bp->gameObject().SetActive(false);
    }
    Recorder& b = *bp;
    RunFrames(1);
    log.clear();
    // The callbacks run inside SetActive itself, parent before child, so the log is checked
    // without running a frame. b was already inactive and hears nothing.
    root.gameObject().SetActive(false);
    EXPECT_THAT(log, ElementsAre("root.OnDisable", "a.OnDisable"));
    log.clear();
    RunFrames(1);
    EXPECT_TRUE(log.empty()) << "inactive objects get no Update";
    // Switching the root back on does not touch b's own inactive flag.
    root.gameObject().SetActive(true);
    EXPECT_THAT(log, ElementsAre("root.OnEnable", "a.OnEnable"));
    EXPECT_FALSE(b.gameObject().activeInHierarchy());
    log.clear();
    b.gameObject().SetActive(true);
    EXPECT_THAT(log, ElementsAre("b.Awake", "b.OnEnable")) << "an object first activated wakes then";
}

TEST_F(LifecycleTest, BuildDefersAwakeUntilEveryFieldIsSet)
{
    std::vector<std::string> local;
    {
        Scene::BuildScope scope(scene());
        // Uses Make, not Built, so that the scope and the moment log is set are both in the test's
        // hands.
        Recorder& r = Make("a");
        EXPECT_TRUE(local.empty());
        r.log = &local;
    }
    EXPECT_THAT(local, ElementsAre("a.Awake", "a.OnEnable"));
    // The recorder outlives local. Without this, the unload in TearDown would write OnDisable and
    // OnDestroy into a dead vector.
    scene().FindObjectOfType<Recorder>()->log = nullptr;
}

TEST_F(LifecycleTest, ABuildCatchesUpOnObjectsMadeBeforeIt)
{
    // A scene builder opens a build and adds to, or switches, objects that already exist.
    Recorder& old = Built("old");
    Recorder& off = Built("off");
    off.gameObject().SetActive(false);
    RunFrames(1);
    log.clear();
    {
        Scene::BuildScope scope(scene());
        // A second Recorder on an object that is already awake. Entries carry the object's name,
        // so "old.Awake" below comes from this new component; the first one does not wake again.
        Recorder& added = old.gameObject().AddComponent<Recorder>();
        added.log = &log;
        // Woken when it was built, so it gets OnEnable alone this time, without a second Awake.
        off.gameObject().SetActive(true);
        EXPECT_TRUE(log.empty()) << "held back until the build ends";
    }
    EXPECT_THAT(log, ElementsAre("old.Awake", "old.OnEnable", "off.OnEnable"));
    log.clear();
    {
        Scene::BuildScope scope(scene());
        off.gameObject().SetActive(false);
    }
    EXPECT_THAT(log, ElementsAre("off.OnDisable"));
}

TEST_F(LifecycleTest, AThrowingUpdateAbortsOnlyItself)
{
    // Made before good, so its Update throws first in the frame. The pass must carry on past it:
    // two frames, two updates of good.
    Recorder& bad = Built("bad");
    Built("good");
    bad.onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    RunFrames(2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "good.Update"), 2);
}

TEST_F(LifecycleTest, ComponentsAddedDuringUpdateStartNextFrame)
{
    Recorder& spawner = Built("spawner");
    bool spawned = false;
    // The guard keeps it to one new object; otherwise each frame would make another.
    spawner.onUpdate = [&](Recorder&) {
        if (spawned) return;
        spawned = true;
        // Built's scope closes inside the spawner's Update, so late wakes and is enabled right
        // there. Its Start comes before the spawner's second Update, and its own first Update
        // after it.
        Built("late");
    };
    RunFrames(2);
    EXPECT_THAT(log, ElementsAre("spawner.Awake", "spawner.OnEnable", "spawner.Start", "spawner.Update", "late.Awake",
                                 "late.OnEnable", "late.Start", "spawner.Update", "late.Update"));
}

// The scene stops asking a component in a pass its class does not override; what does
// override a pass keeps getting it, in order, however the others come and go.
struct PassLog {
    std::vector<std::string> entries;
    int Count(const std::string& what) const { return static_cast<int>(std::count(entries.begin(), entries.end(), what)); }
};
struct FixedAndLate : Component {
    // Not checked for null, unlike Recorder's. That holds because these types override no Awake or
    // OnEnable, so nothing is written before add sets it, provided no frame runs in between.
    PassLog* log = nullptr;
    void FixedUpdate() override { log->entries.push_back(gameObject().name() + ".Fixed"); }
    void LateUpdate() override { log->entries.push_back(gameObject().name() + ".Late"); }
};
struct UpdateOnly : Component {
    PassLog* log = nullptr;
    void Update() override { log->entries.push_back(gameObject().name() + ".Update"); }
};
struct UpdateAndLate final : UpdateOnly {  // overrides one pass more than its base
    void LateUpdate() override { log->entries.push_back(gameObject().name() + ".Late"); }
};
// Overrides no pass at all; it sits between the others to show that dropping it leaves their order
// alone.
struct Idle final : Component {};

TEST_F(LifecycleTest, EachPassCallsOnlyItsOverridesInOrder)
{
    PassLog passes;
    // The type cannot be deduced from the arguments, hence the calls spelled
    // add.operator()<T>(name).
    const auto add = [&]<class T>(const std::string& name) -> T& {
        T& c = scene().CreateGameObject(name).AddComponent<T>();
        c.log = &passes;
        return c;
    };
    add.operator()<FixedAndLate>("a");
    scene().CreateGameObject("idle").AddComponent<Idle>();
    UpdateOnly& b = add.operator()<UpdateOnly>("b");
    add.operator()<UpdateAndLate>("c");
    RunFrames(6);
    EXPECT_EQ(passes.Count("a.Late"), 6);
    EXPECT_EQ(passes.Count("b.Update"), 6);
    EXPECT_EQ(passes.Count("c.Update"), 6);
    EXPECT_EQ(passes.Count("c.Late"), 6);
    // Fixed steps are not tied one to one to frames, so only a lower bound is checked. For the
    // same reason they are filtered out before the order is compared below.
    EXPECT_GE(passes.Count("a.Fixed"), 4);
    EXPECT_EQ(passes.Count("b.Late") + passes.Count("a.Update"), 0);

    // Switched off and on, destroyed, or added after the lists were trimmed: still in order.
    b.SetEnabled(false);
    RunFrames(1);
    b.SetEnabled(true);
    // c goes at the end of the next frame, before d is added and the log is cleared, so neither
    // its last calls nor its name can appear in the comparison.
    GameObject::Destroy(scene().Find("c"));
    RunFrames(1);
    add.operator()<UpdateAndLate>("d");
    passes.entries.clear();
    RunFrames(2);
    std::erase_if(passes.entries, [](const std::string& e) { return e.ends_with(".Fixed"); });
    // Each pass goes through all objects before the next begins: both updates, then both late
    // updates. b keeps its place ahead of d although it was switched off and on.
    EXPECT_THAT(passes.entries, ElementsAre("b.Update", "d.Update", "a.Late", "d.Late", "b.Update", "d.Update", "a.Late", "d.Late"))
        << "in creation order, c gone";
}

TEST(TransformTest, ReparentingKeepsTheWorldPoseWhenAsked)
{
    Scene scene("t", 0);
    Transform& parent = scene.CreateGameObject("p").transform();
    parent.SetPosition({1, 2, 3});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    Transform& child = scene.CreateGameObject("c").transform();
    child.SetPosition({4, 0, 0});

    // The local pose is worked out anew: the world offset (3, -2, -3) is turned back by the
    // parent's 90 degrees and halved for its scale of 2. Rounding in that is why the check allows
    // 1e-5.
    child.SetParent(&parent, true);
    EXPECT_NEAR(glm::distance(child.position(), Vector3(4, 0, 0)), 0.0f, 1e-5f);
    child.SetParent(nullptr, false);
    EXPECT_NE(child.position(), Vector3(4, 0, 0)) << "without keeping, the local values stay";

    Transform& other = scene.CreateGameObject("o").transform();
    other.SetParent(&child, false);
    // The request is refused as a whole: child keeps the null parent it was given above, with
    // other still below it.
    child.SetParent(&other, true);  // would make a cycle
    EXPECT_EQ(child.parent(), nullptr);
}

}  // namespace
}  // namespace bc
