#include "scenes/lootbox/LootboxSceneBuilder.h"

#include <fmt/core.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "grid/GridPartInfo.h"
#include "lootbox/LootboxItemsMovement.h"
#include "lootbox/LootboxOpenEffectController.h"
#include "lootbox/LootboxSceneManager.h"
#include "parts/PartInfo.h"
#include "scenes/GameContent.h"
#include "scenes/lootbox/LootboxItemLabel.h"
#include "scenes/lootbox/LootboxOpenEffectBinding.h"
#include "scenes/lootbox/LootboxPartModel.h"
#include "scenes/lootbox/LootboxScenePlan.h"
#include "scenes/ui/UiKit.h"
#include "scenes/ui/UiNames.h"
#include "services/PlayerPrefsService.h"

namespace bc {
namespace {

using namespace UiKit;

// How far under an item's centre its name sits, in world units: below a fitted model.
constexpr float LabelBelow = 0.58f;

GameObject& BuildBox(Scene& scene, const LootboxSceneContent& look)
{
    GameObject& box = scene.CreateGameObject("Lootbox");
    box.transform().SetPosition(look.boxPosition);
    box.transform().SetEulerAngles(look.boxRotation);
    for (const LootboxBoxPart& part : look.boxParts) {
        GameObject& pivot = scene.CreateGameObject(part.name, &box.transform());
        pivot.transform().SetLocalPosition(part.position);
        pivot.transform().SetLocalEulerAngles(part.eulerAngles);
        for (const ModelPiece& piece : part.pieces) {
            GameObject& shape = scene.CreateGameObject(part.name + "Piece", &pivot.transform());
            shape.transform().SetLocalPosition(piece.position);
            shape.transform().SetLocalEulerAngles(piece.eulerAngles);
            shape.transform().SetLocalScale(piece.scale);
            shape.AddComponent<MeshRenderer>(piece.mesh, piece.color);
        }
    }
    Animator& animator = box.AddComponent<Animator>();
    for (const auto& [trigger, clip] : look.boxClips) animator.AddClip(trigger, clip);
    return box;
}

// The pool of a random box, each kind with its chance of being any one of the box's items,
// worked out from the pool itself so the numbers cannot drift from what the draw does.
// Canvas units of the collect button and of an item's name.
constexpr float CollectBottom = 70.0f, CollectHeight = 170.0f;
constexpr float LabelHeight = 60.0f;

// The pool's odds, in the free space between the row's names and the collect button where it
// fits there (an upright screen), in two columns if one is too tall for it, and otherwise in
// one column at the left edge under the title, beside the box and the row (a wide screen).
// `namesBottom`: where the lowest name ends, canvas units from the bottom.
void BuildOdds(Scene& scene, Transform* root, const LootboxesContent& boxes, const LootboxScenePlan& plan,
               float namesBottom)
{
    const std::vector<LootboxScenePlan::OddsLine>& odds = plan.odds;
    if (odds.empty()) return;
    constexpr float RowHeight = 38.0f, HeaderHeight = 92.0f, ColumnWidth = 400.0f, Margin = 16.0f;
    const auto heightOf = [&](int columns) {
        const std::size_t rows = (odds.size() + static_cast<std::size_t>(columns) - 1) / static_cast<std::size_t>(columns);
        return HeaderHeight + RowHeight * static_cast<float>(rows) + 20.0f;
    };
    const float free = namesBottom - (CollectBottom + CollectHeight) - 2.0f * Margin;
    int columns = 1;
    RectTransform place = At({0, 1}, {24, -274}, {ColumnWidth, heightOf(1)});
    for (int c : {1, 2}) {
        if (heightOf(c) <= free) {
            columns = c;
            place = At({0.5f, 0}, {0, CollectBottom + CollectHeight + Margin},
                       {ColumnWidth * static_cast<float>(c), heightOf(c)});
            break;
        }
    }
    const float width = place.sizeDelta.x;
    Image& panel = Panel(scene, "LootboxOdds", root, place, Palette::InkSoft);
    Transform* p = &panel.transform();
    Label(scene, "LootboxOddsTitle", p, At({0.5f, 1}, {0, -8}, {width - 32, HeaderHeight}),
          fmt::format("Each of a random box's\n{} parts is one of", boxes.itemsPerRandomShuffle), 30, Palette::TextMuted);
    const std::size_t rows = (odds.size() + static_cast<std::size_t>(columns) - 1) / static_cast<std::size_t>(columns);
    for (std::size_t i = 0; i < odds.size(); ++i) {
        const float x = 20.0f + ColumnWidth * static_cast<float>(i / rows);
        const float y = -HeaderHeight - 8.0f - RowHeight * static_cast<float>(i % rows);
        const RectTransform line = At({0, 1}, {x, y}, {ColumnWidth - 40, RowHeight});
        Label(scene, "LootboxOddsPart", p, line, odds[i].part, 28, Palette::TextLight, Text::Alignment::Left);
        Label(scene, "LootboxOddsChance", p, line, odds[i].chance, 28, Palette::Coin, Text::Alignment::Right);
    }
}

// A card that sums the box up once it opens: one icon per granted part in the part's colour (as
// the garage's menu shows it), as many icons as the largest box holds. In the top right corner
// under the title, where neither the box, the row and its names nor the odds (left, or below the
// row) ever are. Answers the card, its icon row and the row's animator.
struct IconCard {
    GameObject* card = nullptr;
    GameObject* row = nullptr;
    Animator* rowAnimator = nullptr;
    std::vector<Image*> icons;
};

IconCard BuildIconCard(Scene& scene, Transform* root, const LootboxesContent& boxes)
{
    std::size_t count = static_cast<std::size_t>(std::max(0, boxes.itemsPerRandomShuffle));
    for (const auto& box : boxes.boxes) count = std::max(count, box.size());
    constexpr float Icon = 84.0f, Gap = 16.0f, CaptionHeight = 48.0f;
    const float width = std::max(260.0f, static_cast<float>(count) * (Icon + Gap) + Gap);
    IconCard out;
    Image& card = Panel(scene, "LootboxContents", root, At({1, 1}, {-24, -274}, {width, CaptionHeight + Icon + 2 * Gap}),
                        Palette::InkSoft);
    out.card = &card.gameObject();
    Label(scene, "LootboxContentsTitle", &card.transform(), At({0.5f, 1}, {0, -6}, {width - 16, CaptionHeight}), "In this box",
          32, Palette::TextMuted);
    GameObject& row = scene.CreateGameObject("LootboxIcons", &card.transform());
    out.row = &row;
    // UI takes no transform tracks, so the row's "Show" is its state: the binding shows the row
    // once the clip has started.
    out.rowAnimator = &row.AddComponent<Animator>();
    out.rowAnimator->AddClip("Show", AnimationClip{});
    const float first = -(static_cast<float>(count) - 1.0f) * 0.5f * (Icon + Gap);
    for (std::size_t i = 0; i < count; ++i) {
        // Anchored at the card's bottom middle, which is also each icon's pivot.
        const RectTransform place = At({0.5f, 0}, {first + static_cast<float>(i) * (Icon + Gap), Gap}, {Icon, Icon});
        out.icons.push_back(&Panel(scene, "LootboxIcon", &row.transform(), place, Palette::TextLight));
    }
    card.gameObject().SetActive(false);  // the open effect shows it
    return out;
}

}  // namespace

void BuildLootboxScene(Scene& scene, const LootboxesContent& boxes)
{
    BuildLootboxScene(scene, boxes, LootboxScenePlan::Prepare(boxes));
}

void BuildLootboxScene(Scene& scene, const LootboxesContent& boxes, const LootboxScenePlan& plan)
{
    Scene::BuildScope build(scene);
    const LootboxSceneContent& look = boxes.scene;

    GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = look.fieldOfView;
    camera.minHorizontalFieldOfView = look.minHorizontalFieldOfView;
    camera.backgroundColor = look.background;
    cameraObject.transform().SetPosition(look.cameraPosition);
    cameraObject.transform().SetEulerAngles(look.cameraRotation);

    GameObject& lightObject = scene.CreateGameObject("Directional Light");
    lightObject.AddComponent<Light>().intensity = look.lightIntensity;
    lightObject.transform().SetEulerAngles(look.lightRotation);

    GameObject& floor = scene.CreateGameObject("Floor");
    floor.AddComponent<MeshRenderer>(MeshKind::Plane, look.floorColor);
    floor.transform().SetLocalScale({80.0f, 1.0f, 80.0f});

    GameObject& box = BuildBox(scene, look);

    // Where the items leave from and land; the holders hang under the origin.
    GameObject& origin = scene.CreateGameObject("ItemsOrigin");
    origin.transform().SetPosition(look.itemsOrigin);
    GameObject& endPoint = scene.CreateGameObject("ItemsEndPoint");
    endPoint.transform().SetPosition(look.itemsEndPoint);

    Canvas& canvas = MakeCanvas(scene, UiNames::Canvas);
    Transform* root = &canvas.transform();
    Image& band = TopBand(scene, "LootboxTitleBand", root, 250, Palette::InkSoft);
    Label(scene, "LootboxTitle", &band.transform(), Stretch(), "New parts unlocked!", 76, Palette::Primary);
    const int boxNumber = PlayerPrefsService::GetIntValue(PlayerPrefsService::SkinNumber) - 1;
    if (boxNumber >= static_cast<int>(boxes.boxes.size())) {
        const float scale = canvas.scaleFactor() > 0 ? canvas.scaleFactor() : 1.0f;
        const Vector3 names = camera.WorldToScreenPoint(look.itemsEndPoint - Vector3(0, LabelBelow, 0));
        BuildOdds(scene, root, boxes, plan, names.y / scale - LabelHeight);
    }
    const IconCard iconCard = BuildIconCard(scene, root, boxes);
    GameObject& labels = scene.CreateGameObject("ItemLabels", root);
    Button& collect = MakeButton(scene, UiNames::CollectButton, root, At({0.5f, 0}, {0, CollectBottom}, {560, CollectHeight}), "Collect", 90,
                                 Palette::Go, Palette::TextLight);

    // Over everything, and letting every press through: collect works from the first frame.
    Canvas& fadeCanvas = MakeCanvas(scene, "LootboxFadeCanvas", 100);
    Image& fade = Panel(scene, "LootboxFadeIn", &fadeCanvas.transform(), Stretch(), Color::Rgb(0, 0, 0), Look::Plain);
    fade.raycastTarget = false;

    GameObject& managerObject = scene.CreateGameObject("LootboxSceneManager");
    LootboxItemsMovement& movement = managerObject.AddComponent<LootboxItemsMovement>();
    LootboxItemsMovement::Fields fields;
    fields.origin = &origin.transform();
    fields.endPoint = &endPoint.transform();
    fields.length = look.rowLength;
    fields.moveHeight = look.moveHeight;
    fields.moveDuration = look.moveDuration;
    fields.startDelay = look.startDelay;
    fields.delay = look.delay;
    movement.SetFields(fields);

    LootboxSceneManager& manager = managerObject.AddComponent<LootboxSceneManager>();
    std::vector<LootboxContent> configured;
    for (const auto& items : boxes.boxes) configured.emplace_back(items);
    manager.SetLootboxes(std::move(configured));
    manager.SetAllItems(boxes.randomPool);
    manager.SetItemsPerRandomShuffle(boxes.itemsPerRandomShuffle);
    manager.SetCollectButton(&collect);
    manager.SetOriginPoint(&origin.transform());
    manager.SetFadeIn(&fade, look.fadeInTime);
    manager.SetBoxAnimator(box.GetComponent<Animator>(), look.dropTime);
    manager.SetItemsMovement(&movement);
    // The plan lives as long as the scene's builder needs it, not as long as the scene: the
    // factory keeps its own copy of the few items it may be asked for.
    auto items = std::make_shared<const std::vector<LootboxScenePlan::Item>>(plan.items);
    const LootboxPartModelLook modelLook{look.itemSize, look.itemYaw};
    Ref<GameObject> labelsRef(&labels);
    Ref<LootboxItemsMovement> movementRef(&movement);
    manager.SetModelFactory([items, modelLook, labelsRef, movementRef](const GridPartInfo& item, Transform& parent) -> Transform& {
        Scene& s = parent.gameObject().scene();
        const auto planned = std::find_if(items->begin(), items->end(),
                                          [&item](const LootboxScenePlan::Item& i) { return i.part == &item; });
        // Every kind a box can hold is in the plan; a kind that is not (a test's own box) is
        // worked out here.
        const LootboxPartModel model = planned != items->end() ? planned->model : LootboxPartModel::Prepare(item, modelLook);
        Transform& shown = model.Build(s, parent);
        if (GameObject* group = labelsRef.Get()) {
            const std::string name = planned != items->end() ? planned->label : LootboxScenePlan::Label(item);
            Text& label = Label(s, "LootboxItemLabel", &group->transform(), At({0, 0}, {0, 0}, {360, LabelHeight}), name, 38,
                                Palette::TextLight);
            label.rectTransform.pivot = {0.5f, 1.0f};
            label.gameObject().SetActive(false);
            s.CreateGameObject("LootboxItemLabelFollower", &group->transform())
                .AddComponent<LootboxItemLabel>()
                .Follow(&shown, &label, LabelBelow, movementRef.Get());
        }
        return shown;
    });

    // The open effect shows the manager's grant on the card's icons; it grants nothing itself.
    LootboxOpenEffectController& effect = managerObject.AddComponent<LootboxOpenEffectController>();
    // No box animator of its own: the manager fires the box's "Open", and a second "Open" would
    // start the clip over.
    effect.SetLootbox(iconCard.card, nullptr, iconCard.rowAnimator);
    effect.SetItemIcons(iconCard.icons);
    LootboxOpenEffectBinding::Targets targets;
    targets.manager = &manager;
    targets.boxAnimator = box.GetComponent<Animator>();
    targets.effect = &effect;
    targets.itemsAnimator = iconCard.rowAnimator;
    targets.iconRow = iconCard.row;
    managerObject.AddComponent<LootboxOpenEffectBinding>().Bind(targets);
}

void RegisterLootboxScene(SceneManager& scenes, const LootboxesContent& boxes)
{
    scenes.RegisterPrepared<LootboxScenePlan>(
        LootboxSceneIndex, "Lootbox", [&boxes] { return LootboxScenePlan::Prepare(boxes); },
        [&boxes](Scene& scene, const LootboxScenePlan& plan) { BuildLootboxScene(scene, boxes, plan); });
}

}  // namespace bc
