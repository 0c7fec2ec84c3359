#pragma once
// How the lootbox scene looks and moves (lootboxes.json "scene"): camera, light and floor, the
// box built from primitives with the clips of its animator, where the granted items start and
// land, and the timings of the opening. Content; the scene builder makes objects from it.
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/math/Math.h"
#include "grid/PartTemplate.h"

namespace bc {

// One part of the box that moves on its own (the lid turns about its hinge): an object at
// `position` (its pivot) with its pieces around it.
struct LootboxBoxPart {
    std::string name;
    Vector3 position{0, 0, 0};
    Vector3 eulerAngles{0, 0, 0};
    std::vector<ModelPiece> pieces;  // each with its own colour
};

struct LootboxSceneContent {
    // Camera and light.
    Vector3 cameraPosition{0, 2.6f, -8.5f};
    Vector3 cameraRotation{14, 0, 0};
    float fieldOfView = 45.0f;
    float minHorizontalFieldOfView = 0.0f;  // keeps the row in view on an upright phone
    Color background = Color::Rgb(58, 44, 96);
    Vector3 lightRotation{45, 30, 0};
    float lightIntensity = 1.1f;
    Color floorColor = Color::Rgb(84, 66, 130);

    // The box, placed where it starts (the "Drop" clip brings it down), and its clips by
    // trigger; "Drop" and "Open" are always there.
    Vector3 boxPosition{0, 0, 0};
    Vector3 boxRotation{0, 0, 0};
    std::vector<LootboxBoxPart> boxParts;
    std::vector<std::pair<std::string, AnimationClip>> boxClips;

    // The opening.
    float fadeInTime = 0.25f;
    float dropTime = 0.8f;

    // The items: they leave from `itemsOrigin`, land in a row of `rowLength` centred on
    // `itemsEndPoint`, each fitted into a cube of `itemSize`.
    Vector3 itemsOrigin{0, 1, 0};
    Vector3 itemsEndPoint{0, 1, -2};
    float rowLength = 6.0f;
    float moveHeight = 2.0f;
    float moveDuration = 0.8f;
    float startDelay = 1.0f;
    float delay = 0.5f;
    float itemSize = 1.4f;
    float itemYaw = -20.0f;  // degrees: a part seen a little from the side shows its depth
};

}  // namespace bc
