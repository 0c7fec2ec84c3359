// Pointer routing through the UI: hit order, button clicks from scripted presses, and a press
// the UI took being kept from the world's pointer-down handlers but not from the press input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/di/SignalBus.h"
#include "engine/input/IPointerDownHandler.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRegistry.h"
#include "services/PressInputHandler.h"
#include "support/EngineFixture.h"

namespace bc {
namespace {

class DownCounter final : public Component, public IPointerDownHandler {
public:
    void OnPointerDown(Vector2) override { ++downs; }
    int downs = 0;
};

// 1280×720 screen, canvas at scale 1. Rects are placed from the bottom-left corner.
class UIPointerTest : public test::EngineFixture {
protected:
    UIPointerTest()
    {
        Screen::SetSize(1280, 720);
        canvas = &scene().CreateGameObject("Canvas").AddComponent<Canvas>();
        canvas->referenceResolution = {1280, 720};
    }
    template <class T = Image>
    T& Add(const char* name, Vector2 at, Vector2 size, Canvas* on = nullptr)
    {
        GameObject& go = scene().CreateGameObject(name);
        go.transform().SetParent(&(on ? on : canvas)->transform());
        T& element = go.AddComponent<T>();
        element.rectTransform = {{0, 0}, {0, 0}, {0, 0}, at, size};
        return element;
    }
    Button& AddButton(const char* name, Vector2 at, Vector2 size)
    {
        Image& image = Add(name, at, size);
        Button& button = image.gameObject().AddComponent<Button>();
        button.onClick.Subscribe(Event<>::Handler::Function([this] { ++clicks; }));
        return button;
    }
    UIElement* HitAt(Vector2 p) { return UIRegistry::HitTest(engine.scenes(), p); }
    // One frame of the engine, then the game's press handler as the frame's Tick would run it.
    void Frame()
    {
        RunFrames(1);
        presses.Tick();
    }

    Canvas* canvas = nullptr;
    int clicks = 0;
    SignalBus bus;
    PressInputHandler presses{bus};
};

TEST_F(UIPointerTest, HitTestPicksTheTopmostElementThatWantsThePointer)
{
    Image& back = Add("Back", {0, 0}, {200, 200});
    Image& front = Add("Front", {100, 100}, {200, 200});
    Image& glass = Add("Glass", {0, 0}, {400, 400});
    glass.raycastTarget = false;
    EXPECT_EQ(HitAt({50, 50}), &back);
    EXPECT_EQ(HitAt({150, 150}), &front);  // later sibling draws on top
    EXPECT_EQ(HitAt({350, 350}), nullptr);  // only the see-through image is there
    EXPECT_EQ(HitAt({200, 50}), nullptr);   // the far edge belongs to the neighbour

    front.SetEnabled(false);
    EXPECT_EQ(HitAt({150, 150}), &back);
    front.SetEnabled(true);
    front.gameObject().SetActive(false);
    EXPECT_EQ(HitAt({150, 150}), &back);
    front.gameObject().SetActive(true);

    // A canvas with a higher sorting order is on top even though it came first.
    Canvas& overlay = scene().CreateGameObject("Overlay").AddComponent<Canvas>();
    overlay.referenceResolution = {1280, 720};
    Image& popup = Add("Popup", {0, 0}, {1280, 720}, &overlay);
    overlay.sortingOrder = -1;
    EXPECT_EQ(HitAt({150, 150}), &front);
    overlay.sortingOrder = 1;
    EXPECT_EQ(HitAt({150, 150}), &popup);
}

TEST_F(UIPointerTest, ClickNeedsPressAndReleaseOverTheSameInteractableButton)
{
    struct Case {
        const char* name;
        Vector2 press, release;
        bool interactable;
        bool sameFrame;
        int clicks;
    };
    const Vector2 on{50, 50}, off{500, 500}, other{250, 50};
    const Case cases[] = {
        {"press and release over it", on, on, true, false, 1},
        {"press and release in one frame", on, on, true, true, 1},
        {"released elsewhere", on, off, true, false, 0},
        {"released over another button", on, other, true, false, 0},
        {"not interactable", on, on, false, false, 0},
        {"pressed elsewhere, released over it", off, on, true, false, 0},
    };
    Button& button = AddButton("Button", {0, 0}, {100, 100});
    AddButton("Other", {200, 0}, {100, 100});
    int gameDowns = 0, gameUps = 0;
    presses.SubscribePressDown(IPressInputHandler::Handler::Function([&](Vector2) { ++gameDowns; }));
    presses.SubscribePressUp(IPressInputHandler::Handler::Function([&](Vector2) { ++gameUps; }));
    Frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = gameDowns = gameUps = 0;
        button.SetInteractable(c.interactable);
        input.Press(c.press);
        if (!c.sameFrame) {
            Frame();
            EXPECT_EQ(button.pressed(), c.interactable && c.press == on);
            input.Move(c.release);
            Frame();
        }
        input.Release(c.release);
        Frame();
        Frame();
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_FALSE(button.pressed());
        // The press input hears every press, on a button or not (a one-frame tap has no up).
        EXPECT_EQ(gameDowns, 1);
        EXPECT_EQ(gameUps, c.sameFrame ? 0 : 1);
        EXPECT_FALSE(Input::pointerConsumed());  // the next press starts afresh
    }
}

TEST_F(UIPointerTest, APressOnAButtonReachesThePressInputButNotTheWorldBehindIt)
{
    Button& button = AddButton("Button", {0, 0}, {100, 100});
    auto& buttonDowns = button.gameObject().AddComponent<DownCounter>();
    // A wall filling the camera's view, behind the whole screen.
    GameObject& eye = scene().CreateGameObject("Camera");
    eye.AddComponent<Camera>();
    eye.transform().SetPosition({0, 0, -10});
    GameObject& wall = scene().CreateGameObject("Wall");
    wall.AddComponent<BoxCollider>().size = {100, 100, 1};
    auto& wallDowns = wall.AddComponent<DownCounter>();
    std::vector<std::string> heard;
    auto record = [&](const char* name) {
        return IPressInputHandler::Handler::Function([&heard, name](Vector2) { heard.emplace_back(name); });
    };
    presses.SubscribePressDown(record("down"));
    presses.SubscribePress(record("held"));
    presses.SubscribePressUp(record("up"));

    input.Press({10, 10});
    Frame();
    EXPECT_EQ(buttonDowns.downs, 1);
    EXPECT_EQ(wallDowns.downs, 0);
    EXPECT_TRUE(Input::pointerConsumed());
    Frame();
    EXPECT_TRUE(Input::pointerConsumed());  // for the whole press, not just its first frame
    input.Release({10, 10});
    Frame();
    EXPECT_TRUE(Input::pointerConsumed());  // including the frame it comes up
    EXPECT_EQ(clicks, 1);
    Frame();
    EXPECT_FALSE(Input::pointerConsumed());
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "held", "up"}));

    input.Press({500, 500});
    Frame();
    EXPECT_EQ(wallDowns.downs, 1);  // off the UI the world still hears presses
    EXPECT_EQ(buttonDowns.downs, 1);
    EXPECT_FALSE(Input::pointerConsumed());
}

TEST_F(UIPointerTest, ButtonDestroyedWhileHeldNeitherClicksNorCrashes)
{
    Button& button = AddButton("Button", {0, 0}, {100, 100});
    input.Press({50, 50});
    Frame();
    GameObject::Destroy(&button.gameObject());
    Frame();
    // Another button now sits where the old one was; the release must not click it.
    AddButton("Replacement", {0, 0}, {100, 100});
    input.Release({50, 50});
    Frame();
    EXPECT_EQ(clicks, 0);
}

TEST_F(UIPointerTest, ButtonTintsItsImageByState)
{
    Button& button = AddButton("Button", {0, 0}, {100, 100});
    Image& image = *button.GetComponent<Image>();
    Frame();
    EXPECT_EQ(image.tint(), button.normalColor);
    input.Press({50, 50});
    Frame();
    EXPECT_EQ(image.tint(), button.pressedColor);
    input.Release({50, 50});
    Frame();
    EXPECT_EQ(image.tint(), button.normalColor);
    button.SetInteractable(false);
    EXPECT_EQ(image.tint(), button.disabledColor);
}

}  // namespace
}  // namespace bc
