// Screen-world mapping of the camera.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"

namespace bc {
namespace {

TEST(CameraTest, ScreenPointsMapOntoThePlaneAtTheGivenDepthAndBack)
{
    Screen::SetSize(800, 600);
    Scene scene("t", 0);
    Camera& camera = scene.CreateGameObject("cam").AddComponent<Camera>();
    camera.transform().SetPosition({10, 1, -3});
    camera.transform().SetEulerAngles({0, -90, 0});  // looking along -x

    const Vector3 centre = camera.ScreenToWorldPoint({400, 300, 6});
    EXPECT_NEAR(glm::distance(centre, Vector3(4, 1, -3)), 0, 1e-4f);

    for (Vector2 screen : {Vector2(0, 0), Vector2(800, 600), Vector2(123, 456)}) {
        const Vector3 world = camera.ScreenToWorldPoint({screen.x, screen.y, 6});
        EXPECT_NEAR(world.x, 4, 1e-4f) << "every point at depth 6 lies on the plane x = 4";
        const Vector3 back = camera.WorldToScreenPoint(world);
        EXPECT_NEAR(back.x, screen.x, 1e-2f);
        EXPECT_NEAR(back.y, screen.y, 1e-2f);
        EXPECT_NEAR(back.z, 6, 1e-4f);
    }
    // Screen y grows upwards: the top edge maps above the centre.
    EXPECT_GT(camera.ScreenToWorldPoint({400, 600, 6}).y, centre.y);
    // Looking along -x, the camera's right is +z: the left edge lies towards -z.
    EXPECT_LT(camera.ScreenToWorldPoint({0, 300, 6}).z, centre.z);
}

}  // namespace
}  // namespace bc
