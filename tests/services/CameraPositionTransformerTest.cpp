// Screen-world mapping at the grid's depth.
#include <gtest/gtest.h>

#include "services/GridVisual.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "services/CameraPositionTransformer.h"
#include "support/EngineFixture.h"

namespace bc {
namespace {

class CameraPositionTransformerTest : public test::EngineFixture {};

TEST_F(CameraPositionTransformerTest, DepthIsTheXDistanceOfTheAnchorsOnly)
{
    Camera& camera = scene().CreateGameObject("cam").AddComponent<Camera>();
    camera.transform().SetPosition({10, 3, -2});
    // A yaw of -90 degrees turns the view towards negative x, where the grid lies, so depth along
    // the view is distance in x.
    camera.transform().SetEulerAngles({0, -90, 0});
    Transform& cameraAnchor = scene().CreateGameObject("anchor").transform();
    cameraAnchor.SetPosition({10, 50, 70});  // y and z must not enter
    Transform& grid = scene().CreateGameObject("grid").transform();
    grid.SetPosition({4, -8, 9});
    GridVisual& view = scene().CreateGameObject("view").AddComponent<GridVisual>();
    view.SetAnchors(nullptr, &cameraAnchor, &grid);

    CameraPositionTransformer transformer(view);
    // 10 - 4 = 6. The anchors are also 58 apart in y and 61 in z, so a full distance would be far
    // larger.
    EXPECT_FLOAT_EQ(transformer.ZOffset(), 6.0f);
    const Vector2 centre(static_cast<float>(Screen::width()) / 2, static_cast<float>(Screen::height()) / 2);
    // The screen centre lies on the view axis: the camera's position moved 6 along negative x
    // gives (4, 3, -2).
    const Vector3 world = transformer.GetWorldFromScreen(centre);
    EXPECT_NEAR(world.x, 4.0f, 1e-4f);
    EXPECT_NEAR(world.y, 3.0f, 1e-4f);
    EXPECT_NEAR(world.z, -2.0f, 1e-4f);
    // For this camera positive z points right and positive y up, so the shifted point must land
    // beyond the centre on both screen axes.
    const Vector2 back = transformer.GetScreenFormWorld(world + Vector3(0, 1, 1));
    EXPECT_GT(back.x, centre.x);
    EXPECT_GT(back.y, centre.y);

    // Fixed at construction: moving the anchor later changes nothing.
    cameraAnchor.SetPosition({20, 0, 0});
    EXPECT_FLOAT_EQ(transformer.ZOffset(), 6.0f);
}

}  // namespace
}  // namespace bc
