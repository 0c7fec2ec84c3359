// Finding objects by name: the scene's index of names must answer what a walk over every object
// in creation order would, through creations, renames, deactivation and destruction. And
// finding a scene's systems by type, which goes through a number per type.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

namespace bc {
namespace {

using ::testing::ElementsAre;

class SceneFindTest : public test::EngineFixture {
protected:
    GameObject& Make(const std::string& name) { return scene().CreateGameObject(name); }
    // What Find answered before it had an index: the first active object of that name.
    GameObject* Walk(const std::string& name)
    {
        for (GameObject* root : scene().RootObjects())
            if (root->name() == name && root->activeInHierarchy()) return root;
        return nullptr;
    }
};

TEST_F(SceneFindTest, FindFollowsRenamesActivationAndDestruction)
{
    GameObject& first = Make("a");
    GameObject& second = Make("b");
    GameObject& third = Make("a");
    EXPECT_EQ(scene().Find("a"), &first);  // the first search builds the index

    first.SetActive(false);
    EXPECT_EQ(scene().Find("a"), &third);
    second.SetName("a");  // made before `third`, so it comes first under its new name
    EXPECT_EQ(scene().Find("a"), &second);
    EXPECT_EQ(scene().Find("b"), nullptr);
    EXPECT_THAT(scene().ObjectsNamed("a"), ElementsAre(&first, &second, &third));

    GameObject::Destroy(&second);
    EXPECT_EQ(scene().Find("a"), &second);  // destruction waits for the end of the frame
    RunFrames(1);
    EXPECT_EQ(scene().Find("a"), &third);
    GameObject& later = Make("b");
    EXPECT_EQ(scene().Find("b"), &later);
    EXPECT_THAT(scene().ObjectsNamed("a"), ElementsAre(&first, &third));
}

TEST_F(SceneFindTest, ManyDestructionsKeepCountsOrderAndNamesRight)
{
    // Enough holes to have the object list closed up, with renames after it, which place an
    // object among its namesakes by where the list keeps it.
    std::vector<GameObject*> made;
    for (int i = 0; i < 300; ++i) made.push_back(&Make("n" + std::to_string(i % 7)));
    scene().Find("n0");
    for (int i = 0; i < 300; i += 2) GameObject::Destroy(made[i]);
    RunFrames(1);
    EXPECT_EQ(scene().ObjectCount(), 150u);
    for (int i = 1; i < 300; i += 2) made[i]->SetName(i % 3 == 0 ? "n0" : made[i]->name());
    Make("n0");
    for (int k = 0; k < 7; ++k) {
        const std::string name = "n" + std::to_string(k);
        EXPECT_EQ(scene().Find(name), Walk(name)) << name;
    }
    const std::vector<GameObject*>& named = scene().ObjectsNamed("n0");
    std::vector<GameObject*> walked;
    for (GameObject* root : scene().RootObjects())
        if (root->name() == "n0") walked.push_back(root);
    EXPECT_EQ(named, walked);
    EXPECT_EQ(scene().RootObjects().size(), 151u);

    // Made after the list closed up, then joined by an older object, which goes first; and a
    // destruction after it still finds its object.
    GameObject& fresh = Make("fresh");
    made[299]->SetName("fresh");
    EXPECT_THAT(scene().ObjectsNamed("fresh"), ElementsAre(made[299], &fresh));
    GameObject::Destroy(made[299]);
    RunFrames(1);
    EXPECT_EQ(scene().ObjectCount(), 151u);
    EXPECT_EQ(scene().Find("fresh"), &fresh);
}

struct FirstSystem final : SceneSystem {
    explicit FirstSystem(Scene&) {}
};
struct SecondSystem final : SceneSystem {
    explicit SecondSystem(Scene&) {}
};

TEST(SceneSystemTest, EachSceneFindsOnlyItsOwnSystemOfEachType)
{
    Scene one("one", 0);
    Scene two("two", 1);
    EXPECT_EQ(one.FindSystem<FirstSystem>(), nullptr);
    SecondSystem& second = two.System<SecondSystem>();
    EXPECT_EQ(one.FindSystem<SecondSystem>(), nullptr);
    EXPECT_EQ(two.FindSystem<FirstSystem>(), nullptr);
    FirstSystem& first = one.System<FirstSystem>();
    EXPECT_EQ(&one.System<FirstSystem>(), &first);
    EXPECT_EQ(one.FindSystem<FirstSystem>(), &first);
    EXPECT_EQ(two.FindSystem<SecondSystem>(), &second);
    int walked = 0;
    one.ForEachSystem([&](SceneSystem&) { ++walked; });
    EXPECT_EQ(walked, 1);
}

}  // namespace
}  // namespace bc
