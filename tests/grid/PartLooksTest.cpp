// The three looks of a part tell its state at a glance, to every kind of colour vision: each
// kind's connected, unconnected and assembled colours stay apart under simulated protanopia and
// deuteranopia too, and an unconnected part also wears a dashed outline that needs no colour
// to read, shown exactly while it is unconnected.
#include <glm/mat3x3.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "grid/IGridInfoHandler.h"
#include "grid/IGridPartSpawner.h"
#include "grid/PartTemplate.h"
#include "scenes/GameContent.h"
#include "scenes/content/ContentLoader.h"
#include "services/ICameraTransformer.h"
#include "support/EngineFixture.h"
#include "support/HeadlessGame.h"

namespace bc {
namespace {

// ---------------------------------------------------------------------------------------------
// Colour vision: sRGB to linear light, the full-strength dichromacy simulations of Machado,
// Oliveira and Fernandes (2009), and CIELAB distance (CIE76; about 2.3 is just noticeable,
// 30 and more reads as a different colour at a glance).

enum class Vision { Normal, Protanopia, Deuteranopia };
const Vision Visions[] = {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia};
const char* Name(Vision v)
{
    return v == Vision::Normal ? "normal" : v == Vision::Protanopia ? "protanopia" : "deuteranopia";
}

Vector3 Linear(Color c)
{
    auto decode = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return {decode(c.r), decode(c.g), decode(c.b)};
}

Vector3 Seen(Color c, Vision v)
{
    const Vector3 rgb = Linear(c);
    if (v == Vision::Normal) return rgb;
    // Rows of the simulation matrices, applied in linear RGB.
    static const glm::mat3 protanopia = glm::transpose(glm::mat3(0.152286f, 1.052583f, -0.204868f, 0.114503f, 0.786281f,
                                                                 0.099216f, -0.003882f, -0.048116f, 1.051998f));
    static const glm::mat3 deuteranopia = glm::transpose(
        glm::mat3(0.367322f, 0.860646f, -0.227968f, 0.280085f, 0.672501f, 0.047413f, -0.011820f, 0.042940f, 0.968881f));
    return glm::clamp((v == Vision::Protanopia ? protanopia : deuteranopia) * rgb, Vector3(0), Vector3(1));
}

float RelativeLuminance(Vector3 linear) { return 0.2126f * linear.x + 0.7152f * linear.y + 0.0722f * linear.z; }

Vector3 Lab(Vector3 linear)
{
    const Vector3 xyz(0.4124f * linear.x + 0.3576f * linear.y + 0.1805f * linear.z, RelativeLuminance(linear),
                      0.0193f * linear.x + 0.1192f * linear.y + 0.9505f * linear.z);
    auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
    const float fx = f(xyz.x / 0.95047f), fy = f(xyz.y), fz = f(xyz.z / 1.08883f);
    return {116.0f * fy - 16.0f, 500.0f * (fx - fy), 200.0f * (fy - fz)};
}

float DeltaE(Color a, Color b, Vision v) { return glm::distance(Lab(Seen(a, v)), Lab(Seen(b, v))); }

// WCAG's contrast ratio of two luminances: 1 for equal, 21 for black on white.
float ContrastRatio(Color a, Color b)
{
    const float la = RelativeLuminance(Linear(a)), lb = RelativeLuminance(Linear(b));
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

std::string Hex(Color c)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<int>(std::lround(c.r * 255)),
                  static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)));
    return text;
}

void ExpectLooksApart(const std::string& kind, const GridPart::TemplateValues& v)
{
    const struct {
        const char* pair;
        Color a, b;
    } pairs[] = {{"connected / unconnected", v.ok, v.notOk},
                 {"unconnected / assembled", v.notOk, v.assMat},
                 {"connected / assembled", v.ok, v.assMat}};
    for (const auto& p : pairs)
        for (Vision vision : Visions)
            EXPECT_GE(DeltaE(p.a, p.b, vision), 30.0f)
                << kind << ": " << p.pair << " " << Hex(p.a) << " " << Hex(p.b) << " under " << Name(vision);
    // The garage's pair also differs in lightness, which every eye and a grey screenshot keep.
    EXPECT_GE(ContrastRatio(v.ok, v.notOk), 2.0f) << kind << ": " << Hex(v.ok) << " " << Hex(v.notOk);
}

TEST(PartLooksTest, EveryKindsThreeLooksStayApartForEveryColourVision)
{
    GameContent content;
    std::string error;
    ASSERT_TRUE(LoadContent(BOLTCART_SOURCE_CONTENT_DIR, content, error)) << error;
    ASSERT_FALSE(content.gridParts.empty());
    for (const GridPartInfo& part : content.gridParts) ExpectLooksApart(part.Part().Id(), part.Prefab().values);
    ExpectLooksApart("a template's defaults", GridPart::TemplateValues{});
}

// ---------------------------------------------------------------------------------------------
// The outline

GameObject* MarkOf(const GridPart& part)
{
    for (Transform* child : part.transform().children())
        if (child->gameObject().name() == "NotConnectedMark") return &child->gameObject();
    return nullptr;
}

// How far a model piece reaches towards the camera (part-local -z), its turn included.
float FrontOf(const ModelPiece& piece)
{
    const glm::mat3 turn = glm::mat3_cast(Math::Euler(piece.eulerAngles));
    float half = 0;
    for (int axis = 0; axis < 3; ++axis) half += std::abs(turn[axis][2]) * 0.5f * piece.scale[axis];
    return piece.position.z - half;
}

class PartOutlineTest : public test::EngineFixture {};

TEST_F(PartOutlineTest, TheOutlineLiesInFrontOfEveryModelRoundItsCellsInDashesOfTwoFarLightnesses)
{
    GameContent content;
    std::string error;
    ASSERT_TRUE(LoadContent(BOLTCART_SOURCE_CONTENT_DIR, content, error)) << error;
    Transform& grid = scene().CreateGameObject("Grid").transform();
    for (const GridPartInfo& info : content.gridParts) {
        const PartTemplate& prefab = info.Prefab();
        const std::string& kind = info.Part().Id();
        GridPart& part = prefab.Spawn(grid);
        GameObject* mark = MarkOf(part);
        ASSERT_NE(mark, nullptr) << kind;

        float modelFront = 0;
        for (const ModelPiece& piece : prefab.model) modelFront = std::min(modelFront, FrontOf(piece));
        // The cells of the part (pivot and offsets, as the template has them) and their bounds.
        Vector2 cellsMin(-0.5f), cellsMax(0.5f);
        for (Vector2Int d : prefab.values.additionalDimensions) {
            cellsMin = glm::min(cellsMin, Vector2(d) - 0.5f);
            cellsMax = glm::max(cellsMax, Vector2(d) + 0.5f);
        }
        Vector2 lo(1e9f), hi(-1e9f);
        std::vector<Color> colours;
        for (Transform* dash : mark->transform().children()) {
            const MeshRenderer* dashRenderer = dash->gameObject().GetComponent<MeshRenderer>();
            ASSERT_NE(dashRenderer, nullptr) << kind;
            const Vector3 at = dash->localPosition(), size = dash->localScale();
            EXPECT_LT(at.z + 0.5f * size.z, modelFront) << kind << ": every dash in front of the whole model";
            lo = glm::min(lo, Vector2(at) - 0.5f * Vector2(size));
            hi = glm::max(hi, Vector2(at) + 0.5f * Vector2(size));
            if (std::find(colours.begin(), colours.end(), dashRenderer->color) == colours.end())
                colours.push_back(dashRenderer->color);
        }
        // Round the cells: on their rim, reaching a little over the gap between cells.
        for (int axis = 0; axis < 2; ++axis) {
            EXPECT_NEAR(lo[axis], cellsMin[axis], 0.05f) << kind;
            EXPECT_NEAR(hi[axis], cellsMax[axis], 0.05f) << kind;
        }
        ASSERT_EQ(colours.size(), 2u) << kind;
        EXPECT_GE(ContrastRatio(colours[0], colours[1]), 7.0f) << kind << ": the dashes read without colour";
    }
}

// Through the pointer, as a player builds: a lone part wears the outline, a neighbour it
// connects to takes it off both, and taking the neighbour away puts it back.
TEST(PartOutlineFlowTest, TheOutlineShowsExactlyWhileThePartIsUnconnected)
{
    test::HeadlessGame game(test::HeadlessGame::ReturningPlayer());
    game.RunFrames(1);
    IGridInfoHandler& grid = game.Resolve<IGridInfoHandler>();
    const ICameraTransformer& camera = game.Resolve<ICameraTransformer>();
    const Vector2 offset = game.content.settings.partMover->TouchPositionOffset();
    auto fingerFor = [&](Vector2Int cell) {
        return camera.GetScreenFormWorld(grid.GetCellWorldPosition(cell)) - offset;
    };
    auto drop = [&](Vector2Int cell) {
        const Vector2 finger = fingerFor(cell);
        game.input.Press(finger);
        game.RunFrames(1);
        IGridPartSpawner& spawner = game.Resolve<IGridPartSpawner>();
        EXPECT_TRUE(spawner.Spawn(game.content.FindGridPart("block_1x1")->Prefab()));
        GridPart* part = spawner.SpawnedParts().back().Get();
        game.input.Move(finger);
        game.RunFrames(2);
        game.input.Release(finger);
        game.RunFrames(2);
        return part;
    };
    auto shown = [](const GridPart& part) {
        const GameObject* mark = MarkOf(part);
        return mark && mark->activeInHierarchy();
    };

    GridPart* first = drop({4, 3});
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(shown(*first));
    EXPECT_TRUE(first->ShowsNotConnectedMark());
    EXPECT_EQ(first->CurrentLook(), game.content.FindGridPart("block_1x1")->Prefab().values.notOk);

    GridPart* second = drop({5, 3});
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(shown(*first));
    EXPECT_FALSE(shown(*second));

    // Dragged off the grid, the neighbour is deleted and the first is alone again.
    game.input.Press(camera.GetScreenFormWorld(grid.GetCellWorldPosition({5, 3})));
    game.RunFrames(30);
    game.input.Move({5, 5});
    game.RunFrames(2);
    game.input.Release({5, 5});
    game.RunFrames(2);
    EXPECT_TRUE(shown(*first));

    // Assembled, a part belongs to the vehicle: no outline; left out, it keeps it.
    first->AssembleChangeMaterial(true);
    EXPECT_FALSE(shown(*first));
    first->AssembleChangeMaterial(false);
    EXPECT_TRUE(shown(*first));
}

}  // namespace
}  // namespace bc
