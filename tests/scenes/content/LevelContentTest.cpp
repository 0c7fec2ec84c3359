// The levels file: the shipped levels make a game (a tutorial with its time stop on a flat, ten
// levels in order, gaps, both kinds of placement, scenery that changes), and the small one reads
// back with its rows of pickups spelled out and its records pointing into the content.
#include <gtest/gtest.h>

#include <string>

#include "scenes/GameContent.h"
#include "scenes/content/ContentLoader.h"
#include "scenes/content/SmallContent.h"
#include "support/TempDir.h"

namespace bc {
namespace {

TEST(LevelContentTest, TheShippedLevelsMakeAGame)
{
    GameContent content;
    std::string error;
    ASSERT_TRUE(LoadContent(BOLTCART_SOURCE_CONTENT_DIR, content, error)) << error;
    ASSERT_TRUE(content.settings.levelSpawner && content.settings.gameTime);
    const LevelSpawner::Settings& spawner = *content.settings.levelSpawner;
    ASSERT_GE(spawner.Levels().size(), 10u);
    EXPECT_FLOAT_EQ(content.settings.gameTime->SlowEffect(), 0.3f);
    EXPECT_FLOAT_EQ(content.settings.gameTime->SlowTime(), 1.0f);

    const auto* tutorial = dynamic_cast<const LevelTemplate*>(spawner.TutorialLevel());
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(tutorial->tutorial);
    ASSERT_TRUE(tutorial->timeStop.has_value());
    // A bit into the level (a distance, not a fraction), on the flat start before the first hill:
    // every point up to just past the mark is as high as the first.
    EXPECT_GT(*tutorial->timeStop, 1.0f);
    const float stopZ = tutorial->points.front().x + *tutorial->timeStop;
    for (const Vector2& p : tutorial->points) {
        if (p.x > stopZ + 4.0f) break;
        EXPECT_EQ(p.y, tutorial->points.front().y) << "point at z " << p.x;
    }
    EXPECT_GT(stopZ, 6.0f) << "past the garage, where the vehicle lands";

    int withGaps = 0, fractions = 0, distances = 0, canisters = 0;
    for (const ObjectTemplate* entry : spawner.Levels()) {
        const auto* level = dynamic_cast<const LevelTemplate*>(entry);
        ASSERT_NE(level, nullptr);
        EXPECT_FALSE(level->tutorial);
        EXPECT_FALSE(level->coins.empty()) << level->id;
        withGaps += !level->gaps.empty();
        canisters += static_cast<int>(level->canisters.size());
        for (const Vector2& p : level->coins) (p.x <= 1 ? fractions : distances) += 1;
        for (const Vector2& p : level->canisters) (p.x <= 1 ? fractions : distances) += 1;
    }
    EXPECT_GE(withGaps, 2);
    EXPECT_GT(fractions, 0);
    EXPECT_GT(distances, 0);
    EXPECT_GT(canisters, 0);

    EXPECT_GE(content.environments.size(), 2u);
    EXPECT_EQ(content.environment.environments.size(), content.environments.size());
    EXPECT_GT(content.environment.levelsPerEnv, 0);
}

TEST(LevelContentTest, TheSmallLevelsReadBackWithTheirRowsSpelledOut)
{
    test::TempDir dir;
    test::WriteSmallContent(dir);
    GameContent content;
    std::string error;
    ASSERT_TRUE(LoadContent(dir.path(), content, error)) << error;
    ASSERT_EQ(content.levels.size(), 3u);
    const LevelSpawner::Settings& spawner = *content.settings.levelSpawner;
    EXPECT_EQ(spawner.TutorialLevel(), &content.levels[0]);
    ASSERT_EQ(spawner.Levels().size(), 2u);
    EXPECT_EQ(spawner.Levels()[0], &content.levels[1]);
    EXPECT_EQ(spawner.Levels()[1], &content.levels[2]);
    EXPECT_TRUE(content.levels[0].tutorial);
    EXPECT_FALSE(content.levels[1].tutorial);

    const LevelTemplate& flat = content.levels[1];
    EXPECT_EQ(flat.coin, &content.coin);
    EXPECT_EQ(flat.canister, &content.canister);
    EXPECT_EQ(content.coin.effect, &content.coinEffect);
    EXPECT_EQ(content.canister.effect, &content.canisterEffect);
    EXPECT_EQ(content.canisterEffect.color, Color::Rgb(0xff, 0x60, 0x40));
    ASSERT_EQ(flat.coins.size(), 6u);
    // The line: three evenly spaced; the arc: three in percent, the middle one raised.
    EXPECT_EQ(flat.coins[0], Vector2(10, 1));
    EXPECT_EQ(flat.coins[1], Vector2(15, 1));
    EXPECT_EQ(flat.coins[2], Vector2(20, 1));
    EXPECT_FLOAT_EQ(flat.coins[3].x, 0.5f);
    EXPECT_NEAR(flat.coins[4].x, 0.6f, 1e-6f);
    EXPECT_NEAR(flat.coins[4].y, 2.0f, 1e-6f);
    EXPECT_NEAR(flat.coins[5].y, 1.0f, 1e-6f);
    EXPECT_EQ(flat.canisters, (std::vector<Vector2>{{0.5f, 1.0f}}));
    EXPECT_EQ(content.levels[2].gaps, (std::vector<Vector2>{{24, 28}}));
    EXPECT_FALSE(flat.timeStop.has_value());
    EXPECT_EQ(content.levels[0].timeStop, 12.0f);
    EXPECT_FLOAT_EQ(flat.look.width, TrackLook{}.width) << "an omitted track look keeps its default";

    const EnvironmentSpawner::Fields& env = content.environment;
    EXPECT_EQ(env.levelsPerEnv, 2);
    EXPECT_EQ(env.botLefttSize, Vector2Int(-1, -1));
    EXPECT_EQ(env.topRightSize, Vector2Int(0, 3));
    ASSERT_EQ(env.environments.size(), 1u);
    EXPECT_EQ(env.environments[0], &content.environments[0]);
    EXPECT_EQ(content.environments[0].treeCount, 2);
    EXPECT_EQ(content.environments[0].cellSize, Vector2(24, 30));
    EXPECT_FLOAT_EQ(content.ocean.rotateTime, 2.0f);
}

}  // namespace
}  // namespace bc
