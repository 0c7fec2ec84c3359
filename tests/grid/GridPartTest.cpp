// A part on the grid: tap versus hold through real pointer presses, quarter turns, looks.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/di/SignalBus.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "grid/GridPart.h"
#include "services/PressInputHandler.h"
#include "support/EngineFixture.h"
#include "parts/CarPart.h"
#include "parts/PartInfo.h"

namespace bc {
namespace {

using ::testing::ElementsAre;

// Stands in for the container: ticks the press handler every frame.
struct PressTicker final : Component {
    // Must be set before the first frame runs, since Update uses it without a null test.
    PressInputHandler* handler = nullptr;
    void Update() override { handler->Tick(); }
};

class GridPartTest : public test::EngineFixture {
protected:
    GridPartTest()
    {
        Camera& camera = scene().CreateGameObject("cam").AddComponent<Camera>();
        camera.transform().SetPosition({0, 0, -10});  // looking along +z at the origin
        // The press member is already constructed when this body runs, so its address can be
        // handed out here.
        scene().CreateGameObject("ticker").AddComponent<PressTicker>().handler = &press;
        info = PartInfo(PartInfo::Definition{PartType::Block, "block", "Block", {1, 1}, 1, 1, 0, 0, 0, {}});
    }

    // Builds a part at its parent's origin and logs its three events by name. The defaults give a
    // two-cell part with one connector above its pivot.
    GridPart& MakePart(float timePressToDrag, std::vector<Vector2Int> dims = {{1, 0}}, std::vector<Vector2Int> points = {{0, 1}},
                       bool rotates = true)
    {
        GameObject& object = scene().CreateGameObject("part", parent);
        CarPart& carPart = object.AddComponent<CarPart>();
        carPart.SetInfo(&info);
        object.AddComponent<BoxCollider>();
        GridPart& part = object.AddComponent<GridPart>();
        part.SetTemplate({timePressToDrag, std::move(dims), std::move(points), rotates, {}, {}, {}}, {}, &carPart);
        part.Construct(press);
        for (auto* e : {&part.PartPressEvent(), &part.PartDragEvent(), &part.PartPressUpEvent()}) {
            const char* name = e == &part.PartPressEvent() ? "press" : e == &part.PartDragEvent() ? "drag" : "up";
            // Every part made in a test logs to the same list, whichever part raised the event.
            // Capturing name by pointer is enough because it points at a string literal.
            e->Subscribe(GridPart::PartHandler::Function([this, name](GridPart&) { events.emplace_back(name); }));
        }
        return part;
    }
    // A part without a parent sits at the world origin, straight ahead of the camera, so a press
    // here lands on it.
    Vector2 Centre() const { return {static_cast<float>(Screen::width()) / 2, static_cast<float>(Screen::height()) / 2}; }

    // Declared before press, which is constructed from it; members are initialised in declaration
    // order.
    SignalBus bus;
    PressInputHandler press{bus};
    // Parts get a pointer to this one object through SetInfo, so they all share it.
    PartInfo info;
    // Null puts the part at the scene's root. A test that wants a parent sets it before calling
    // MakePart.
    Transform* parent = nullptr;
    std::vector<std::string> events;
};

TEST_F(GridPartTest, TapAndHoldAreToldApartByThePressToDragTime)
{
    struct Case {
        const char* name;
        float timePressToDrag;
        int framesHeld;
        std::vector<std::string> expected;
    };
    // The order matters too: a tap reports the release before the press, while a hold reports the
    // drag first and then the release, with no press at all.
    const Case cases[] = {
        {"quick tap", 0.25f, 3, {"up", "press"}},
        {"hold past the time", 0.25f, 30, {"drag", "up"}},
        {"zero time drags at once", 0.0f, 1, {"drag", "up"}},
    };
    for (const Case& c : cases) {
        events.clear();
        GridPart& part = MakePart(c.timePressToDrag);
        input.Press(Centre());
        RunFrames(c.framesHeld);
        input.Release(Centre());
        // Frames after the release give a late or repeated event time to show up in the list.
        RunFrames(20);
        EXPECT_EQ(events, c.expected) << c.name;
        // Each case's part stands in the same spot, so the old one has to be gone before the next
        // press.
        GameObject::Destroy(&part.gameObject());
        RunFrames(1);
    }
}

TEST_F(GridPartTest, PressesMissingThePartOrWithGesturesOffDoNothing)
{
    GridPart& part = MakePart(0.1f);
    input.Press({5, 5});  // a corner of the screen, far from the part
    RunFrames(10);
    input.Release({5, 5});
    RunFrames(2);
    // The second press does hit the part, so only the switched-off gestures can keep it silent.
    part.SetGesturesEnabled(false);
    input.Press(Centre());
    RunFrames(10);
    input.Release(Centre());
    RunFrames(2);
    EXPECT_TRUE(events.empty());
}

// Each turn is clockwise and maps an offset (x, y) to (y, -x): (1, 0) becomes (0, -1), and (0, 1)
// becomes (1, 0).
TEST_F(GridPartTest, QuarterTurnsRewriteOffsetsAndTurnTheObjectInTheGridPlane)
{
    // A grid facing world -x, as the garage's does: its normal is not world z.
    Transform& grid = scene().CreateGameObject("grid").transform();
    grid.SetEulerAngles({0, -90, 0});
    parent = &grid;
    GridPart& part = MakePart(0.2f, {{1, 0}}, {{0, 1}});

    part.RotatePart();
    EXPECT_THAT(part.AdditionalDimensions(), ElementsAre(Vector2Int(0, -1)));
    EXPECT_THAT(part.ConnectionPoints(), ElementsAre(Vector2Int(1, 0)));
    EXPECT_EQ(part.Rotation(), 1);
    // The part's local x, its first offset's direction, now points down the grid, as (0, −1) says.
    EXPECT_NEAR(glm::distance(part.transform().right(), -grid.up()), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(part.transform().forward(), grid.forward()), 0, 1e-5f) << "still in the grid's plane";

    part.RotatePart();
    EXPECT_THAT(part.AdditionalDimensions(), ElementsAre(Vector2Int(-1, 0)));
    EXPECT_THAT(part.ConnectionPoints(), ElementsAre(Vector2Int(0, -1)));
    // The third and fourth turns close the circle: the offsets return to their start and the count
    // wraps from 3 to 0.
    part.RotatePart();
    part.RotatePart();
    EXPECT_THAT(part.AdditionalDimensions(), ElementsAre(Vector2Int(1, 0)));
    EXPECT_EQ(part.Rotation(), 0);

    GridPart& fixed = MakePart(0.2f, {{1, 0}}, {{0, 1}}, false);
    // Five turns and not four, because four would bring a part that does turn back to where it
    // began and hide the difference.
    for (int i = 0; i < 5; ++i) fixed.RotatePart();
    EXPECT_EQ(fixed.Rotation(), 0);
    EXPECT_THAT(fixed.AdditionalDimensions(), ElementsAre(Vector2Int(1, 0)));
}

TEST_F(GridPartTest, IdIsTheDefinitionFollowedByTheInstanceSuffix)
{
    GridPart& part = MakePart(0.2f);
    EXPECT_EQ(part.Id(), "block");
    // SetId replaces only the suffix, so passing text that already holds the definition's id
    // repeats it.
    part.SetId("block7");
    EXPECT_EQ(part.Id(), "blockblock7");
}

}  // namespace
}  // namespace bc
