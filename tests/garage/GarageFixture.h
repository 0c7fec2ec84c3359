#pragma once
// A garage in the composed game scene (the real spawner, vehicle assembly, signal bus, camera
// and press input), built in place of the game's own the way the scene builder wires it: a canvas with the construct
// screen, its money counter, stats panel, start button and cargo tip, the garage tutorial and
// its finger, the menu made from the game's own templates (scenes/ui/GarageTemplates.h). A returning player by
// default; options are read by the next Open.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/di/SceneContext.h"
#include "engine/prefs/PreferenceValue.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRegistry.h"
#include "garage/ConstructMoneyCounter.h"
#include "garage/ConstructPartCell.h"
#include "garage/ConstructPartStat.h"
#include "garage/ConstructScreen.h"
#include "garage/ConstructStatsShower.h"
#include "garage/ConstructTabButton.h"
#include "garage/ConstructTutorial.h"
#include "garage/ConstructUpgradeButton.h"
#include "grid/GridPartMover.h"
#include "grid/IGridConstructor.h"
#include "scenes/ui/GarageTemplates.h"
#include "services/ICameraTransformer.h"
#include "services/PlayerPrefsService.h"
#include "support/HeadlessGame.h"

namespace bc::test {

// A rect of `size` whose `anchor` point (also its pivot) sits `position` from the same point of
// the parent.
inline RectTransform Box(Vector2 anchor, Vector2 position, Vector2 size)
{
    RectTransform r;
    r.anchorMin = r.anchorMax = r.pivot = anchor;
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return r;
}

inline RectTransform Fill()
{
    RectTransform r;
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {0, 0};
    return r;
}

// A new object under `parent` with the UI element `T`, placed by `rect`.
template <class T, class... A>
T& Widget(Scene& scene, std::string name, Transform* parent, const RectTransform& rect, A&&... args)
{
    T& widget = scene.CreateGameObject(std::move(name), parent).AddComponent<T>(std::forward<A>(args)...);
    widget.rectTransform = rect;
    return widget;
}

inline constexpr Color UpgradeActive = GarageLook::UpgradeActive;
inline constexpr Color UpgradeDeactive = GarageLook::UpgradeDeactive;

// Collects log lines at warning level and above while it lives.
class GarageLog {
public:
    GarageLog()
    {
        Log::SetCapture(
            [](LogLevel level, std::string_view line, void* user) {
                if (level >= LogLevel::Warn) static_cast<GarageLog*>(user)->lines.emplace_back(line);
            },
            this);
    }
    ~GarageLog() { Log::SetCapture(nullptr, nullptr); }
    GarageLog(const GarageLog&) = delete;
    GarageLog& operator=(const GarageLog&) = delete;
    std::vector<std::string> lines;
};

class GarageFixture : public ::testing::Test {
public:
    using Entry = std::pair<std::string, int>;  // a part ID and a count

protected:
    ~GarageFixture() override { game.reset(); }

    // A new process: a fresh game (own content, definitions at no level) whose store holds
    // `before`'s writes, then the garage, then its first frame.
    void Open(const std::function<void()>& before = {})
    {
        game.reset();
        for (PartInfo& info : extraDefinitions) info.ClearUpgradeLevel();
        game = std::make_unique<HeadlessGame>(
            [&] {
                HeadlessGame::ReturningPlayer()();
                if (before) before();
                PlayerPrefs::Save();  // what an earlier session left is saved
            },
            [this](Scene& scene, GameContent& content, Transform&) { BuildGarage(scene, content); });
        _placed = 0;
        game->RunFrames(1);
    }
    // The next scene of the same process (a retry or the next level): the garage of this one is
    // torn down as a scene change does, the next is built.
    void NextScene(bool runFirstFrame = true)
    {
        game->Reload();
        if (runFirstFrame) game->RunFrames(1);
    }
    // The process ends and starts again with what was saved. `quit`: the player left the
    // garage, so the scene was torn down first; otherwise it crashed, and nothing more ran.
    void RestartProcess(bool quit)
    {
        if (quit) game->Reload();
        const PreferenceValues saved = game->prefs.Saved();
        Open([saved] {
            // Not a structured binding: clang 14 cannot capture one in the lambda.
            for (const auto& entry : saved) {
                const auto& key = entry.first;
                std::visit(
                    [&key](const auto& v) {
                        using V = std::decay_t<decltype(v)>;
                        if constexpr (std::is_same_v<V, int>) PlayerPrefs::SetInt(key, v);
                        else if constexpr (std::is_same_v<V, float>) PlayerPrefs::SetFloat(key, v);
                        else PlayerPrefs::SetString(key, v);
                    },
                    entry.second);
            }
            PlayerPrefs::Save();
        });
    }

    // The menu record of a part: a test's own, or the content's.
    const GridPartInfo* Part(const std::string& id) const
    {
        for (const GridPartInfo& info : extraParts)
            if (info.Part().Id() == id) return &info;
        return _content->FindGridPart(id);
    }
    PartInfo& Definition(const std::string& id) const { return Part(id)->Part(); }
    std::vector<ConstructScreen::PartPosition> Positions(const std::vector<Entry>& entries) const
    {
        std::vector<ConstructScreen::PartPosition> out;
        for (const auto& [id, quantity] : entries) out.emplace_back(*Part(id), quantity);
        return out;
    }

    ConstructPartCell* Cell(const std::string& id) const
    {
        for (const Ref<ConstructPartCell>& ref : screen->PartCells())
            if (ConstructPartCell* cell = ref.Get(); cell && cell->PartToSpawn()->Part().Id() == id) return cell;
        return nullptr;
    }
    // Each cell's part and count, in menu order.
    std::vector<Entry> Cells() const
    {
        std::vector<Entry> out;
        for (const Ref<ConstructPartCell>& ref : screen->PartCells())
            out.emplace_back(ref->PartToSpawn()->Part().Id(), ref->AvailableQuantity());
        return out;
    }

    // The first object named `name` below `root`, depth first; null when there is none.
    static GameObject* Child(const GameObject& root, std::string_view name)
    {
        for (Transform* child : root.transform().children()) {
            if (child->gameObject().name() == name) return &child->gameObject();
            if (GameObject* found = Child(child->gameObject(), name)) return found;
        }
        return nullptr;
    }
    static Vector2 Centre(const UIElement& element)
    {
        const Rect r = element.screenRect();
        return r.min + r.size * 0.5f;
    }
    // The press goes down over the element, which must be the topmost thing there that takes
    // the pointer (or lie inside it); `release` lets go in the next frame.
    void PressOn(const UIElement& element, bool release = true)
    {
        const Vector2 p = Centre(element);
        UIElement* top = UIRegistry::HitTest(SceneManager::Instance(), p);
        ASSERT_TRUE(top && (top == &element || top->transform().IsChildOf(element.transform())))
            << element.gameObject().name() << " is not on top where it is drawn; " << (top ? top->gameObject().name() : std::string("nothing")) << " is";
        game->input.Press(p);
        game->RunFrames(1);
        if (!release) return;
        game->input.Release(p);
        game->RunFrames(1);
    }
    // Presses the tab of the part's cell if another one shows, as the player would.
    void OpenTabOf(const std::string& id)
    {
        ConstructPartCell* cell = Cell(id);
        ASSERT_NE(cell, nullptr) << id;
        if (cell->gameObject().activeInHierarchy()) return;
        for (const Ref<ConstructTabButton>& tab : screen->TabButtons())
            if (cell->transform().IsChildOf(tab->Tab()->transform())) PressOn(*tab->GetComponent<UIElement>());
    }
    // Takes a unit from the cell as a player does: down on the icon, the part it spawns follows
    // that same press, and letting go over the grid drops it on a free cell of its own (each
    // press of an Open lands on the next of a few cells far enough apart for any part).
    void PressCell(const std::string& id)
    {
        static constexpr Vector2Int Slots[] = {{1, 4}, {4, 4}, {7, 4}, {1, 1}, {4, 1}, {7, 1}};
        DragCellTo(id, Slots[_placed++ % std::size(Slots)]);
    }
    // Down on the cell's icon, drag, and let go where the part lands on `cell` of the grid.
    void DragCellTo(const std::string& id, Vector2Int cell)
    {
        OpenTabOf(id);
        PressOn(*Cell(id)->PartIcon(), false);
        const Vector3 world = game->Resolve<IGridConstructor>().GetCellWorldPosition(cell.x, cell.y);
        // The dragged part shows offset from the finger, so the finger goes that much below.
        const Vector2 at = game->Resolve<ICameraTransformer>().GetScreenFormWorld(world) -
                           game->Resolve<GridPartMover::Settings>().TouchPositionOffset();
        game->input.Move(at);
        game->RunFrames(1);
        game->input.Release(at);
        game->RunFrames(1);
    }
    void ClickUpgrade(const std::string& id)
    {
        OpenTabOf(id);
        PressOn(*Cell(id)->UpgradeButton()->GetComponent<UIElement>());
    }

    // Options for the next Open.
    std::vector<std::string> allParts{"cabin", "block_1x1", "wheel_small", "fuel_small", "cargo_crate", "cargo_barrel"};
    std::vector<Entry> firstTimeParts{{"cabin", 1}, {"block_1x1", 4}, {"wheel_small", 2}, {"cargo_crate", 1}};
    std::vector<std::vector<Entry>> cargoObjectives{{{"cargo_crate", 1}}, {{"cargo_crate", 2}}, {{"cargo_barrel", 1}}};
    std::vector<PartType> menuOrder{PartType::Cabin, PartType::Block, PartType::Wheel, PartType::Energy,
                                    PartType::Cargo};
    float tipShowTime = 0.5f;
    bool withCellTemplate = true;
    AnimationCurve movementCurve = AnimationCurve::Linear(0, 0, 1, 1);
    Vector2 fingerOffset{0, 0};
    Vector2Int fingerCell{4, 3};
    // Definitions made by a test, in the menu after `allParts`. They are shown with the template
    // of a content block (only a press spawns it), and keep their level across scenes as the
    // content's do, until the process restarts.
    std::deque<PartInfo> extraDefinitions;

    std::unique_ptr<HeadlessGame> game;
    int _placed = 0;  // presses of this Open that dropped a part on the grid
    // The objects of the garage last built.
    ConstructScreen* screen = nullptr;
    ConstructMoneyCounter* money = nullptr;
    Text* moneyText = nullptr;
    ConstructStatsShower* stats = nullptr;
    Text* statsText = nullptr;
    Button* start = nullptr;
    Text* tip = nullptr;
    UIElement* finger = nullptr;
    ConstructTutorial* tutorial = nullptr;

private:
    // Built in place of the game's garage as the scene is composed, which then sets it up.
    void BuildGarage(Scene& scene, GameContent& content)
    {
        _content = &content;
        extraParts.clear();  // the last scene, which showed them, is gone
        for (PartInfo& info : extraDefinitions)
            extraParts.emplace_back(info, content.FindGridPart("block_1x1")->Prefab(), Vector2Int(120, 120),
                                    Color::Rgb(200, 80, 40));
        GameObject& canvasObject = scene.CreateGameObject("GarageCanvas");
        Canvas& canvas = canvasObject.AddComponent<Canvas>();
        canvas.sortingOrder = 1;
        Transform* c = &canvasObject.transform();

        auto& root = Widget<UIElement>(scene, "ConstructScreen", c, Fill());
        screen = &root.gameObject().AddComponent<ConstructScreen>();
        auto& contents = Widget<UIElement>(scene, "ConstructContents", &root.transform(), Fill());
        screen->SetContents(&contents.gameObject());
        Transform* in = &contents.transform();
        auto& tabs = Widget<UIElement>(scene, "Tabs", in, Box({0, 0}, {20, 440}, {1200, 90}));
        auto& pages = Widget<UIElement>(scene, "Pages", in, Box({0, 0}, {20, 20}, {1200, 420}));
        moneyText = &Widget<Text>(scene, "Money", in, Box({1, 1}, {-40, -40}, {300, 80}));
        money = &moneyText->gameObject().AddComponent<ConstructMoneyCounter>();
        money->SetText(moneyText);
        statsText = &Widget<Text>(scene, "Stats", in, Box({0, 1}, {40, -40}, {900, 80}));
        stats = &statsText->gameObject().AddComponent<ConstructStatsShower>();
        stats->SetWidgets(statsText, 56, 32);
        auto& startImage = Widget<Image>(scene, "GarageStartButton", in, Box({1, 0}, {-40, 40}, {300, 120}));
        start = &startImage.gameObject().AddComponent<Button>();
        tip = &Widget<Text>(scene, "CargoTip", in, Box({0.5f, 0.5f}, {0, 0}, {900, 80}),
                            std::string("Place the cargo"));
        tip->gameObject().SetActive(false);
        auto& fingerImage = Widget<Image>(scene, "Finger", c, Box({0.5f, 0.5f}, {0, 0}, {80, 80}));
        // As the game's: the finger lies over the cell it points from, and must leave it the press.
        fingerImage.raycastTarget = false;
        fingerImage.gameObject().SetActive(false);
        finger = &fingerImage;

        std::vector<const GridPartInfo*> all;
        for (const std::string& id : allParts) all.push_back(Part(id));
        for (const GridPartInfo& info : extraParts) all.push_back(&info);
        std::vector<ConstructScreen::LevelCargoObjective> objectives;
        for (const auto& cargos : cargoObjectives) objectives.emplace_back(Positions(cargos));

        screen->SetStartButton(start);
        screen->SetAllParts(std::move(all));
        screen->SetFirstTimeParts(Positions(firstTimeParts));
        screen->SetCargoObjectives(std::move(objectives));
        screen->SetCargoTipText(tip);
        screen->SetTipShowTime(tipShowTime);
        screen->SetMoneyCounter(money);
        screen->SetMenuOrder(menuOrder);
        screen->SetTabButtonTemplate(&tabButton, &tabs.transform());
        screen->SetTabSprite({TabActive, TabDeactive});
        screen->SetTabObjectTemplate(&tabPage, &pages.transform());
        screen->SetPartCellTemplate(withCellTemplate ? &partCell : nullptr);

        tutorial = &scene.CreateGameObject("ConstructTutorial").AddComponent<ConstructTutorial>();
        tutorial->SetConstructScreen(screen);
        tutorial->SetFingerTransform(finger);
        tutorial->SetMovementCurve(movementCurve);
        tutorial->SetOffset(fingerOffset);
        tutorial->SetCell(fingerCell);
    }

protected:
    static constexpr Color TabActive = Color::Rgb(255, 184, 28);
    static constexpr Color TabDeactive = Color::Rgb(74, 96, 132);

private:
    GarageTabButtonTemplate tabButton;
    GarageTabPageTemplate tabPage;
    GaragePartCellTemplate partCell;
    std::deque<GridPartInfo> extraParts;  // menu records of extraDefinitions, remade per scene
    const GameContent* _content = nullptr;  // the game's, set as its scene is built
};

}  // namespace bc::test
