// The granted items' flight: holders that leave one after another, arc up and come down on a
// row centred on the end point, and bop back to rest there.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenRunner.h"
#include "lootbox/LootboxItemsMovement.h"
#include "support/EngineFixture.h"

namespace bc {
namespace {

constexpr float Length = 6.0f;
const Vector3 OriginAt{0, 1, 4};
const Vector3 EndAt{1, 2, -2};

class LootboxItemsMovementTest : public test::EngineFixture {
protected:
    LootboxItemsMovementTest()
    {
        origin = &scene().CreateGameObject("Origin").transform();
        origin->SetPosition(OriginAt);
        end = &scene().CreateGameObject("End").transform();
        end->SetPosition(EndAt);
        movement = &MakeMovement();
    }
    // A fresh mover, as each lootbox scene has its own.
    LootboxItemsMovement& MakeMovement()
    {
        LootboxItemsMovement& made = scene().CreateGameObject("Movement").AddComponent<LootboxItemsMovement>();
        LootboxItemsMovement::Fields fields;
        fields.origin = origin;
        fields.endPoint = end;
        fields.length = Length;
        fields.moveHeight = 2.0f;
        fields.moveDuration = 0.6f;  // startDelay 1 and delay 0.5 as a scene gets them unless told
        made.SetFields(fields);
        return made;
    }
    Transform& AddItem()
    {
        Transform& item = scene().CreateGameObject("Item").transform();
        item.SetPosition(OriginAt);
        movement->AddItem(item);
        return item;
    }
    Transform* origin = nullptr;
    Transform* end = nullptr;
    LootboxItemsMovement* movement = nullptr;
};

TEST_F(LootboxItemsMovementTest, ItemsLeaveInTurnAndLandInARowCentredOnTheEndPoint)
{
    const struct {
        int count;
        std::vector<float> offsets;  // along world x from the end point, in grant order
    } cases[] = {
        {1, {0.0f}},  // a single item lands exactly on the end point
        {3, {-Length / 3, 0.0f, Length / 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        movement = &MakeMovement();
        std::vector<Transform*> items;
        for (int i = 0; i < c.count; ++i) items.push_back(&AddItem());
        movement->ShowItems();
        EXPECT_FLOAT_EQ(movement->DistanceBetween(), Length / static_cast<float>(c.count));

        // Each holder stays hidden in the box until its own start: 1.0, 1.5, 2.0 s.
        const float startedAt = Time::time();
        std::vector<float> leftAt(static_cast<std::size_t>(c.count), -1.0f);
        float highest = OriginAt.y;
        while (Time::time() - startedAt < movement->SettleTime() + 0.2f) {
            RunFrames(1);
            for (int i = 0; i < c.count; ++i) {
                Transform* holder = movement->ItemsHolders()[static_cast<std::size_t>(i)].Get();
                if (leftAt[static_cast<std::size_t>(i)] < 0 && holder->gameObject().activeSelf())
                    leftAt[static_cast<std::size_t>(i)] = Time::time() - startedAt;
            }
            highest = std::max(highest, items[0]->position().y);
        }
        for (int i = 0; i < c.count; ++i) {
            EXPECT_NEAR(leftAt[static_cast<std::size_t>(i)], 1.0f + 0.5f * static_cast<float>(i), 1.0f / 60.0f + 1e-4f) << i;
            const Vector3 landed = items[static_cast<std::size_t>(i)]->position();
            EXPECT_NEAR(landed.x, EndAt.x + c.offsets[static_cast<std::size_t>(i)], 1e-3f) << i;
            EXPECT_NEAR(landed.y, EndAt.y, 1e-3f) << i;
            EXPECT_NEAR(landed.z, EndAt.z, 1e-3f) << i;
        }
        // The arc adds to the flight: the item rose above both ends on the way.
        EXPECT_GT(highest, EndAt.y + 1.0f);
        EXPECT_EQ(scene().System<TweenRunner>().Count(), 0u) << "flights, arcs and bops all ended";
    }
}

TEST_F(LootboxItemsMovementTest, AnItemKeepsItsPlaceOnItsHolderAndAnEmptyBoxShowsNothing)
{
    movement->ShowItems();  // no holders: nothing to lay out, nothing divided by zero
    EXPECT_EQ(movement->DistanceBetween(), 0.0f);
    EXPECT_EQ(scene().System<TweenRunner>().Count(), 0u);

    Transform& item = scene().CreateGameObject("Item").transform();
    item.SetPosition({3, 3, 3});
    movement->AddItem(item);
    ASSERT_EQ(movement->ItemsHolders().size(), 1u);
    Transform* holder = movement->ItemsHolders()[0].Get();
    EXPECT_EQ(item.parent(), holder);
    EXPECT_EQ(holder->parent(), origin);
    EXPECT_EQ(holder->position(), OriginAt);
    EXPECT_FALSE(holder->gameObject().activeSelf());
    EXPECT_EQ(item.position(), Vector3(3, 3, 3));
}

TEST_F(LootboxItemsMovementTest, AHolderDestroyedBeforeItsFlightIsSkipped)
{
    AddItem();
    Transform& second = AddItem();
    movement->ShowItems();
    GameObject::Destroy(&movement->ItemsHolders()[0].Get()->gameObject());
    RunFrames(200);
    EXPECT_NEAR(second.position().x, EndAt.x + Length / 4, 1e-3f);
}

}  // namespace
}  // namespace bc
