// Objects built from loaded templates: a part carries the components of its kind, its model's
// renderers in the right colours and its colliders; a cell marks its centre and stays behind
// the parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WheelPose.h"
#include "engine/render/MeshRenderer.h"
#include "grid/CellVisual.h"
#include "grid/MainGridPart.h"
#include "scenes/GameContent.h"
#include "scenes/content/ContentLoader.h"
#include "scenes/content/SmallContent.h"
#include "support/EngineFixture.h"
#include "parts/CorrectionEffects.h"
#include "parts/MainPart.h"
#include "parts/WheelPart.h"

namespace bc {
namespace {

class PartTemplateBuildTest : public test::EngineFixture {
protected:
    PartTemplateBuildTest()
    {
        test::WriteSmallContent(dir);
        std::string error;
        loaded = LoadContent(dir.path(), content, error);
        EXPECT_TRUE(loaded) << error;
    }
    const PartTemplate& Template(const std::string& id) const
    {
        return content.FindGridPart(id)->Prefab();
    }

    test::TempDir dir;
    GameContent content;
    bool loaded = false;
};

struct KindCase {
    const char* id;
    bool mainPart;  // MainPart + MainGridPart + correction effects
    bool wheelPart;
};

TEST_F(PartTemplateBuildTest, EachKindGetsItsComponentsModelAndColliders)
{
    ASSERT_TRUE(loaded);
    const KindCase cases[] = {{"cabin", true, false}, {"block", false, false}, {"wheel", false, true}, {"crate", false, false}};
    Transform& grid = scene().CreateGameObject("Grid").transform();
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.id);
        const PartTemplate& prefab = Template(c.id);
        GridPart& part = prefab.Spawn(grid);
        GameObject& root = part.gameObject();
        EXPECT_EQ(root.name(), c.id);
        EXPECT_EQ(root.transform().parent(), &grid);
        EXPECT_EQ(root.transform().localPosition(), Vector3(0, 0, 0)) << "the pivot cell's centre is the origin";

        // Transform, then the vehicle component, then the grid part.
        ASSERT_GE(root.components().size(), 3u);
        auto* carPart = dynamic_cast<CarPart*>(root.components()[1].get());
        ASSERT_NE(carPart, nullptr);
        EXPECT_EQ(root.components()[2].get(), &part);
        EXPECT_EQ(&part.GetCarPart(), carPart);
        EXPECT_EQ(&carPart->Info(), prefab.info);
        EXPECT_EQ(part.Id(), c.id);
        EXPECT_EQ(dynamic_cast<MainPart*>(carPart) != nullptr, c.mainPart);
        EXPECT_EQ(dynamic_cast<MainGridPart*>(&part) != nullptr, c.mainPart);
        EXPECT_EQ(dynamic_cast<WheelPart*>(carPart) != nullptr, c.wheelPart);
        if (c.mainPart) {
            EXPECT_EQ(static_cast<MainPart*>(carPart)->CorrectionEffects(), root.GetComponent<CorrectionEffects>());
        }
        EXPECT_EQ(part.ConnectionPoints(), prefab.values.connectionPoints);
        EXPECT_EQ(part.AdditionalDimensions(), prefab.values.additionalDimensions);
        EXPECT_EQ(part.IsAllowedToRotate(), prefab.values.isAllowedToRotate);

        // One object per piece, in order (a wheel's turning pieces sit one level down, under
        // its WheelModel); look pieces start unconnected and follow the looks, fixed pieces
        // keep their colour. The unconnected look's outline is no piece of the model.
        std::vector<Transform*> pieces;
        for (Transform* child : root.transform().children()) {
            if (child->gameObject().name() == "NotConnectedMark") continue;
            if (child->gameObject().name() != "WheelModel") pieces.push_back(child);
            else pieces.insert(pieces.end(), child->children().begin(), child->children().end());
        }
        std::sort(pieces.begin(), pieces.end(), [](Transform* a, Transform* b) {
            return std::stoi(a->gameObject().name().substr(5)) < std::stoi(b->gameObject().name().substr(5));
        });
        ASSERT_EQ(pieces.size(), prefab.model.size());
        part.ConnectChangeMaterial(true);
        for (std::size_t i = 0; i < prefab.model.size(); ++i) {
            const ModelPiece& piece = prefab.model[i];
            Transform& child = *pieces[i];
            EXPECT_EQ(child.gameObject().name(), "Piece" + std::to_string(i));
            const auto* pieceRenderer = child.gameObject().GetComponent<MeshRenderer>();
            ASSERT_NE(pieceRenderer, nullptr);
            EXPECT_EQ(pieceRenderer->mesh, piece.mesh);
            EXPECT_EQ(child.localPosition(), piece.position);
            EXPECT_EQ(child.localScale(), piece.scale);
            EXPECT_EQ(pieceRenderer->color, piece.look ? prefab.values.ok : piece.color) << "piece " << i;
        }

        const std::vector<BoxCollider*> boxes = root.GetComponents<BoxCollider>();
        ASSERT_EQ(boxes.size(), prefab.colliders.size());
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const ColliderShape& shape = prefab.colliders[i];
            EXPECT_EQ(boxes[i]->center, shape.center);
            // A sphere stands in as its bounding cube.
            EXPECT_EQ(boxes[i]->size, shape.kind == ColliderShape::Kind::Box ? shape.size : Vector3(2 * shape.radius));
        }
    }
}

// A wheel's tyre turns under one object, posed on the wheel collider once the vehicle is
// assembled; its mount stays on the part. Taking over must not move it: the part is turned to
// face the camera, and an unspun, uncompressed pose is the rest pose lowered by the travel only.
TEST_F(PartTemplateBuildTest, AWheelsTurningPiecesArePosedOnItsColliderFromAssembly)
{
    ASSERT_TRUE(loaded);
    Transform& grid = scene().CreateGameObject("Grid").transform();
    GameObject& root = Template("wheel").Spawn(grid).gameObject();
    root.transform().SetEulerAngles({0, -90, 0});
    auto* wheelPart = root.GetComponent<WheelPart>();
    auto* collider = root.GetComponent<WheelCollider>();
    ASSERT_TRUE(wheelPart && collider);

    Transform* model = nullptr;
    for (Transform* child : root.transform().children())
        if (child->gameObject().name() == "WheelModel") model = child;
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->childCount(), 1);
    EXPECT_EQ(model->GetChild(0)->gameObject().name(), "Piece1") << "the tyre, centred on the axle";
    EXPECT_EQ(model->localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(model->localRotation(), Quaternion(1, 0, 0, 0));
    auto* pose = model->gameObject().GetComponent<WheelPose>();
    ASSERT_NE(pose, nullptr);
    EXPECT_FALSE(pose->enabled()) << "inert on the grid";
    ASSERT_EQ(wheelPart->WheelBehaviour().size(), 1u);
    EXPECT_EQ(wheelPart->WheelBehaviour()[0].Get(), pose);

    const Quaternion rest = model->rotation();
    const Vector3 restPosition = model->position();
    wheelPart->Activate();
    EXPECT_TRUE(pose->enabled());
    EXPECT_TRUE(collider->enabled());
    pose->LateUpdate();
    EXPECT_LT(glm::length(model->rotation() * glm::inverse(rest) - Quaternion(1, 0, 0, 0)), 1e-6f);
    EXPECT_LT(glm::distance(model->position(), restPosition - Vector3(0, collider->suspensionDistance, 0)), 1e-5f);
}

TEST_F(PartTemplateBuildTest, APartStartsUnconnectedAndIsPickedByItsCollider)
{
    ASSERT_TRUE(loaded);
    const PartTemplate& crate = Template("crate");
    GridPart& part = crate.Spawn(scene().CreateGameObject("Grid").transform());
    EXPECT_EQ(part.CurrentLook(), crate.values.notOk);
    EXPECT_EQ(part.gameObject().transform().GetChild(0)->gameObject().GetComponent<MeshRenderer>()->color, crate.values.notOk);
    // The crate's second cell, seen from the camera's side (-z), is part of the crate.
    const BoxCollider& box = *part.GetComponent<BoxCollider>();
    EXPECT_GT(box.Raycast({1.2f, 0.2f, -10.0f}, {0, 0, 1}), 0.0f);
    EXPECT_LT(box.Raycast({2.2f, 0.2f, -10.0f}, {0, 0, 1}), 0.0f);
}

TEST_F(PartTemplateBuildTest, ACellMarksItsCentreAndLiesBehindTheParts)
{
    CellTemplate cell;
    cell.cellSize = {2.0f, 1.5f};
    GameObject& root = Instantiate(cell, scene());
    const CellVisual* visual = root.GetComponent<CellVisual>();
    ASSERT_NE(visual, nullptr);
    ASSERT_NE(visual->Center(), nullptr);
    EXPECT_EQ(visual->Center()->parent(), &root.transform());
    EXPECT_EQ(visual->Center()->localPosition(), Vector3(1.0f, 0.75f, 0.0f));
    const std::vector<MeshRenderer*> plates = root.GetComponentsInChildren<MeshRenderer>();
    ASSERT_FALSE(plates.empty());
    for (const MeshRenderer* plate : plates) {
        const Transform& t = plate->transform();
        const float nearFace = t.localPosition().z - t.localScale().z / 2;
        // Grid-local +z points away from the camera; part models reach 0.4 deep.
        EXPECT_GT(nearFace, 0.4f) << plate->gameObject().name();
        EXPECT_LE(t.localScale().x, cell.cellSize.x);
        EXPECT_LE(t.localScale().y, cell.cellSize.y);
        EXPECT_EQ(Vector2(t.localPosition()), Vector2(1.0f, 0.75f));
    }
    EXPECT_TRUE(std::any_of(plates.begin(), plates.end(), [&](const MeshRenderer* p) { return p->color == cell.color; }));
}

}  // namespace
}  // namespace bc
