// Screen-world mapping of the camera.
#include <gtest/gtest.h>

#include <cmath>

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

TEST(CameraTest, AMinimumWidthOfViewWidensANarrowScreenOnly)
{
    Scene scene("t", 0);
    Camera& camera = scene.CreateGameObject("cam").AddComponent<Camera>();
    camera.fieldOfView = 50.0f;
    camera.minHorizontalFieldOfView = 79.0f;
    const struct {
        int width, height;
        bool widened;
    } cases[] = {{1280, 720, false}, {2400, 1080, false}, {1024, 768, true}, {720, 1280, true}, {360, 640, true}};
    for (const auto& c : cases) {
        Screen::SetSize(c.width, c.height);
        const float fov = camera.effectiveFieldOfView();
        EXPECT_EQ(fov > 50.0f, c.widened) << c.width << "x" << c.height;
        EXPECT_LT(fov, 180.0f);
        // The camera sits at the origin looking along +z, its right along +x. Whenever widened,
        // exactly the minimum width is in view, and drawing and pointer mapping agree on it.
        const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
        const float halfWidth = camera.ScreenToWorldPoint({w, h / 2, 10}).x;
        if (c.widened) {
            EXPECT_NEAR(halfWidth, 10 * std::tan(39.5f * Math::Deg2Rad), 1e-2f);
        }
        const Vector4 clip = camera.projectionMatrix() * camera.viewMatrix() * Vector4(halfWidth, 0, 10, 1);
        EXPECT_NEAR(clip.x / clip.w, 1.0f, 1e-3f) << "the screen's edge is where the projection puts it";
    }
    Screen::SetSize(800, 600);
}

}  // namespace
}  // namespace bc
