#include "scenes/ui/GarageScreenBuilder.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Scene.h"
#include "garage/ConstructMoneyCounter.h"
#include "garage/ConstructScreen.h"
#include "garage/ConstructStatsShower.h"
#include "garage/ConstructTutorial.h"
#include "grid/GarageLayout.h"
#include "scenes/GameContent.h"
#include "scenes/ui/GarageTemplates.h"
#include "scenes/ui/UiKit.h"
#include "scenes/ui/UiNames.h"

namespace bc {
namespace {

using namespace UiKit;

constexpr Vector2 TopLeft{0, 1}, Top{0.5f, 1}, TopRight{1, 1}, Bottom{0.5f, 0};

// Every cell instantiates from these, so they live as long as the program.
const GarageTabButtonTemplate TabButton;
const GarageTabPageTemplate TabPage;
const GaragePartCellTemplate PartCell;

// A rect stretched over the share of the window given in fractions.
RectTransform Region(Vector2 anchorMin, Vector2 anchorMax)
{
    RectTransform rect;
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.sizeDelta = {0, 0};
    return rect;
}

std::vector<ConstructScreen::PartPosition> Positions(const std::vector<PartCount>& counts)
{
    std::vector<ConstructScreen::PartPosition> out;
    for (const PartCount& count : counts)
        if (count.part) out.emplace_back(*count.part, count.quantity);
    return out;
}

// Where the widgets of the band go: a side band is tall and narrow (about 690 × 1080 units in
// a 16:9 window), a bottom band wide and low (about 1080 × 730 on a portrait phone).
struct BandPlan {
    RectTransform money, stats, start, tabs, pages;
    ConstructScreen::MenuLayout menu;
};

BandPlan PlanFor(GarageLayout::MenuSide side)
{
    const Vector2 cell = GarageLook::CellSize;
    BandPlan plan;
    plan.menu.tabStep = {GarageLook::TabSize.x + 8, 0};
    if (side == GarageLayout::MenuSide::Right) {
        plan.money = At(TopLeft, {20, -20}, {300, 90});
        plan.start = At(TopRight, {-20, -20}, {330, 90});
        plan.stats = At(Top, {0, -120}, {650, 70});
        plan.tabs = At(TopLeft, {20, -200}, {650, GarageLook::TabSize.y});
        plan.pages = At(TopLeft, {20, -285}, {650, 2 * cell.y + 10});
        plan.menu.cellsPerRow = 3;
        plan.menu.cellStep = {cell.x + 12, 0};
        plan.menu.rowStep = {0, -(cell.y + 10)};
    } else {
        plan.money = At(TopLeft, {20, -16}, {280, 80});
        plan.stats = At(Top, {-20, -16}, {420, 80});
        plan.start = At(TopRight, {-20, -16}, {300, 80});
        plan.tabs = At(TopLeft, {20, -108}, {1040, GarageLook::TabSize.y});
        plan.pages = At(TopLeft, {20, -190}, {1040, cell.y});
        plan.menu.cellsPerRow = 5;
        plan.menu.cellStep = {cell.x + 24, 0};
        plan.menu.rowStep = {0, -(cell.y + 10)};
    }
    return plan;
}

}  // namespace

void BuildGarageScreen(Scene& scene, GameContent& content, Transform& canvas)
{
    const GarageMenuContent& menu = content.garageMenu;
    const GarageLayout layout = GarageLayout::Current();
    const BandPlan plan = PlanFor(layout.menuSide);
    // The two regions tile the window, so their far corners give its size.
    const Vector2 window{std::max(layout.grid.max().x, layout.menu.max().x),
                         std::max(layout.grid.max().y, layout.menu.max().y)};

    UIElement& root = Node(scene, "ConstructScreen", &canvas, Stretch());
    ConstructScreen& screen = root.gameObject().AddComponent<ConstructScreen>();
    UIElement& contents = Node(scene, "ConstructScreenContents", &root.transform(), Stretch());
    contents.gameObject().SetActive(false);  // the screen shows itself as it wakes
    screen.SetContents(&contents.gameObject());

    // The band's backdrop takes no press: nothing of the world lies under it anyway.
    Image& band = Panel(scene, "GarageMenu", &contents.transform(),
                        Region(layout.MenuAnchorMin(), layout.MenuAnchorMax()), Palette::Ink, Look::Plain);
    Transform* in = &band.transform();

    Image& moneyChip = Panel(scene, "GarageMoney", in, plan.money, Palette::Trough);
    Image& coin = Panel(scene, "GarageMoneyCoin", &moneyChip.transform(), At({0, 0.5f}, {12, 0}, {60, 60}),
                        Color::Rgb(196, 140, 20), Look::Round);
    Panel(scene, "GarageMoneyCoinFace", &coin.transform(), Stretch(8), Palette::Coin, Look::Round);
    Text& moneyText = Label(scene, "GarageMoneyText", &moneyChip.transform(), At({0, 0.5f}, {84, 0}, {200, 80}), "0",
                            52, Palette::TextLight, Text::Alignment::Left);
    ConstructMoneyCounter& money = moneyText.gameObject().AddComponent<ConstructMoneyCounter>();
    money.SetText(&moneyText);

    Text& statsText = Label(scene, "GarageStats", in, plan.stats, "", 40, Palette::TextLight);
    ConstructStatsShower& stats = statsText.gameObject().AddComponent<ConstructStatsShower>();
    stats.SetWidgets(&statsText, 40, 24);

    Button& start = MakeButton(scene, UiNames::GarageStartButton, in, plan.start, "Start", 60, Palette::Go,
                               Palette::TextLight);

    UIElement& tabs = Node(scene, "GarageTabs", in, plan.tabs);
    UIElement& pages = Node(scene, "GaragePages", in, plan.pages);

    // The tip shows over the grid's part of the window, where the player looks for the cargo.
    UIElement& gridArea = Node(scene, "GarageGridArea", &contents.transform(),
                               Region(layout.grid.min / window, layout.grid.max() / window));
    Text& tip = Label(scene, "CargoTip", &gridArea.transform(), At(Top, {0, -40}, {900, 100}), menu.cargoTipText, 48,
                      Palette::Alert);
    tip.gameObject().SetActive(false);

    std::vector<const GridPartInfo*> allParts;
    for (const GridPartInfo& info : content.gridParts) allParts.push_back(&info);
    std::vector<ConstructScreen::LevelCargoObjective> objectives;
    for (const auto& cargos : menu.cargoObjectives) objectives.emplace_back(Positions(cargos));

    screen.SetStartButton(&start);
    screen.SetAllParts(std::move(allParts));
    screen.SetFirstTimeParts(Positions(menu.firstTimeParts));
    screen.SetCargoObjectives(std::move(objectives));
    screen.SetCargoTipText(&tip);
    screen.SetTipShowTime(menu.tipShowTime);
    screen.SetMoneyCounter(&money);
    screen.SetMenuOrder(menu.menuOrder);
    screen.SetTabButtonTemplate(&TabButton, &tabs.transform());
    screen.SetTabSprite({GarageLook::TabActive, GarageLook::TabDeactive});
    screen.SetTabObjectTemplate(&TabPage, &pages.transform());
    screen.SetPartCellTemplate(&PartCell);
    screen.SetMenuLayout(plan.menu);

    // The finger: a white fingertip with a dark rim, on the canvas so it can reach the grid.
    Image& finger = Panel(scene, "GarageFinger", &canvas, At({0.5f, 0.5f}, {0, 0}, {90, 90}), Palette::Ink, Look::Round);
    Panel(scene, "GarageFingerTip", &finger.transform(), Stretch(8), Palette::TextLight, Look::Round);
    finger.gameObject().SetActive(false);

    ConstructTutorial& tutorial = scene.CreateGameObject("ConstructTutorial").AddComponent<ConstructTutorial>();
    tutorial.SetConstructScreen(&screen);
    tutorial.SetFingerTransform(&finger);
    tutorial.SetMovementCurve(AnimationCurve::EaseInOut(0, 0, 1, 1));
    // Points at the middle of the grid, where any first part fits.
    if (const auto& grid = content.settings.gridConstructor) tutorial.SetCell(grid->Rect() / 2);
}

}  // namespace bc
