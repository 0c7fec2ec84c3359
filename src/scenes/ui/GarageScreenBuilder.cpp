#include "scenes/ui/GarageScreenBuilder.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/render/MenuFrameRate.h"
#include "engine/scene/Scene.h"
#include "garage/ConstructMoneyCounter.h"
#include "garage/ConstructScreen.h"
#include "garage/ConstructStatsShower.h"
#include "garage/ConstructTutorial.h"
#include "grid/GarageLayout.h"
#include "scenes/GameContent.h"
#include "engine/render/Screen.h"
#include "scenes/ui/GarageMenuLayout.h"
#include "scenes/ui/GarageTemplates.h"
#include "scenes/ui/UiKit.h"
#include "scenes/ui/UiNames.h"

namespace bc {
namespace {

using namespace UiKit;

// Every cell instantiates from these, so they live as long as the program.
const GarageTabButtonTemplate TabButton;
const GarageTabPageTemplate TabPage;
const GaragePartCellTemplate PartCell;

std::vector<ConstructScreen::PartPosition> Positions(const std::vector<PartCount>& counts)
{
    std::vector<ConstructScreen::PartPosition> out;
    for (const PartCount& count : counts)
        if (count.part) out.emplace_back(*count.part, count.quantity);
    return out;
}

// A coin: a round gold disc with a darker rim, as the run's counter shows it.
void Coin(Scene& scene, const char* name, Transform* parent, const RectTransform& rect)
{
    Image& rim = Panel(scene, name, parent, rect, Color::Rgb(196, 140, 20), Look::Round);
    Panel(scene, std::string(name) + "Face", &rim.transform(), Stretch(8), Palette::Coin, Look::Round);
}

}  // namespace

void BuildGarageScreen(Scene& scene, GameContent& content, Transform& canvas)
{
    const GarageMenuContent& menu = content.garageMenu;

    UIElement& root = Node(scene, "ConstructScreen", &canvas, Stretch());
    ConstructScreen& screen = root.gameObject().AddComponent<ConstructScreen>();
    UIElement& contents = Node(scene, "ConstructScreenContents", &root.transform(), Stretch());
    contents.gameObject().SetActive(false);  // the screen shows itself as it wakes
    screen.SetContents(&contents.gameObject());
    // The garage between presses (the tutorial's finger, the sea) draws at the rest rate; a
    // drag brings the full rate back.
    contents.gameObject().AddComponent<MenuFrameRate>();

    // Every rect below is placed by the menu layout; the band's backdrop is opaque so the menu
    // reads the same over any scenery, and takes no press (nothing of the world lies under it).
    Image& band = Panel(scene, "GarageMenu", &contents.transform(), Stretch(), Color::Rgb(28, 36, 54), Look::Plain);
    UIElement& column = Node(scene, "GarageColumn", &band.transform(), Stretch());
    Transform* in = &column.transform();

    Image& moneyChip = Panel(scene, "GarageMoney", in, Stretch(), Palette::Trough);
    Coin(scene, "GarageMoneyCoin", &moneyChip.transform(), At({0, 0.5f}, {14, 0}, {64, 64}));
    Text& moneyText = Label(scene, "GarageMoneyText", &moneyChip.transform(), At({0, 0.5f}, {94, 0}, {200, 84}), "0",
                            56, Palette::TextLight, Text::Alignment::Left);
    ConstructMoneyCounter& money = moneyText.gameObject().AddComponent<ConstructMoneyCounter>();
    money.SetText(&moneyText);

    Text& statsText = Label(scene, "GarageStats", in, Stretch(), "", 44, Palette::TextLight);
    ConstructStatsShower& stats = statsText.gameObject().AddComponent<ConstructStatsShower>();
    stats.SetWidgets(&statsText, 44, 26);

    Button& start = MakeButton(scene, UiNames::GarageStartButton, in, Stretch(), "Start", 64, Palette::Go,
                               Palette::TextLight);

    UIElement& tabs = Node(scene, "GarageTabs", in, Stretch());
    UIElement& pages = Node(scene, "GaragePages", in, Stretch());

    // The tip shows over the grid's part of the window, where the player looks for the cargo.
    UIElement& gridArea = Node(scene, "GarageGridArea", &contents.transform(), Stretch());
    Text& tip = Label(scene, "CargoTip", &gridArea.transform(), At({0.5f, 1}, {0, -30}, {900, 100}), menu.cargoTipText,
                      52, Palette::Alert);
    tip.gameObject().SetActive(false);

    GarageMenuLayout& layout = root.gameObject().AddComponent<GarageMenuLayout>();
    layout.SetWidgets({&band, &column, &moneyChip, &statsText, &start, &tabs, &pages, &gridArea, &screen});
    layout.Apply({Screen::width(), Screen::height()});
    // Until the menu exists, make room for a tab of every listed type.
    screen.SetMenuLayout(GarageMenuLayout::MenuFor(GarageLayout::Current().menuSide,
                                                   static_cast<int>(menu.menuOrder.size())));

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

    // The finger: a pointing glove on the canvas (so it can reach the grid), its tip on the
    // point it sweeps between, the hand below it leaving the icon in view.
    UIElement& finger = Glove(scene, "GarageFinger", &canvas, At({0.5f, 0.5f}, {0, 0}, {0, 0}));
    finger.transform().SetLocalScale({0.75f, 0.75f, 1.0f});
    finger.gameObject().SetActive(false);

    ConstructTutorial& tutorial = scene.CreateGameObject("ConstructTutorial").AddComponent<ConstructTutorial>();
    tutorial.SetConstructScreen(&screen);
    tutorial.SetFingerTransform(&finger);
    tutorial.SetMovementCurve(AnimationCurve::EaseInOut(0, 0, 1, 1));
    // Points at the middle of the grid, where any first part fits.
    if (const auto& grid = content.settings.gridConstructor) tutorial.SetCell(grid->Rect() / 2);
}

}  // namespace bc
