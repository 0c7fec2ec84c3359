// The primary pointer per frame, and the input script format.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

namespace bc {
namespace {

using K = PointerEvent::Kind;

// One frame's worth of pointer events with the answers expected afterwards; heldBefore says
// whether an earlier frame left the pointer pressed.
struct PointerCase {
    const char* name;
    bool heldBefore;
    std::vector<K> events;
    bool down, held, up;
};

TEST(InputTest, EventsOfAFrameBecomeDownHeldUp)
{
    // Held is the state after the last event, while down and up record what happened during the
    // frame. A tap of Down then Up therefore gives down and up but not held. An Up with no press
    // before it reports nothing.
    const PointerCase cases[] = {
        {"nothing", false, {}, false, false, false},
        {"press", false, {K::Down}, true, true, false},
        {"still held", true, {K::Move}, false, true, false},
        {"release", true, {K::Up}, false, false, true},
        {"tap inside one frame", false, {K::Down, K::Up}, true, false, true},
        {"release and press again", true, {K::Up, K::Down}, true, true, true},
        {"stray release", false, {K::Up}, false, false, false},
    };
    for (const auto& c : cases) {
        Input::Reset();
        // The earlier press is applied as a frame of its own, so its down edge must have expired
        // by the second Apply: "still held" expects down to be false.
        if (c.heldBefore) Input::Apply({{K::Down, {0, 0}}});
        std::vector<PointerEvent> events;
        for (K k : c.events) events.push_back({k, {10, 20}});
        Input::Apply(events);
        EXPECT_EQ(Input::GetPointerDown(), c.down) << c.name;
        EXPECT_EQ(Input::GetPointer(), c.held) << c.name;
        EXPECT_EQ(Input::GetPointerUp(), c.up) << c.name;
    }
}

TEST(ScriptedInputTest, ReplaysLinesAtTheirFrames)
{
    ScriptedInput script;
    std::string error;
    ASSERT_TRUE(script.Parse("# drag\n3 down 10 20\n3 move 11 21\n\n5 up 12.5 22  # done\n", error)) << error;
    std::vector<PointerEvent> frame3, frame4, frame5;
    script.Poll(3, frame3);
    // Frame 4 has no line in the script, so polling it must add nothing and must not hand out the
    // frame 5 event early.
    script.Poll(4, frame4);
    script.Poll(5, frame5);
    ASSERT_EQ(frame3.size(), 2u);
    EXPECT_EQ(frame3[0].kind, K::Down);
    EXPECT_EQ(frame3[1].position, Vector2(11, 21));
    EXPECT_TRUE(frame4.empty());
    ASSERT_EQ(frame5.size(), 1u);
    EXPECT_EQ(frame5[0].position, Vector2(12.5f, 22));
}

TEST(ScriptedInputTest, MalformedLinesAreRejectedWithTheirNumber)
{
    // In order: unknown kind, frame that is not a number, frame zero, missing coordinate, extra
    // field, coordinate that is not finite.
    for (const char* bad : {"1 press 1 2", "x down 1 2", "0 down 1 2", "1 down 1", "1 down 1 2 3", "1 down nan 2"}) {
        ScriptedInput script;
        std::string error;
        // A valid line goes first, so the reported number shows that lines are counted from 1.
        EXPECT_FALSE(script.Parse(std::string("1 down 0 0\n") + bad, error)) << bad;
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    }
}

TEST(ScriptedInputTest, TheMessageQuotesABadLineShortAndSafe)
{
    const std::string longLine = "7 down " + std::string(200, 'x');
    // The two-byte character occupies bytes 80 and 81, so a plain cut at 80 bytes would split it;
    // the quote must stop after the 79 letters instead.
    const std::string accented = std::string(79, 'a') + "\xC3\xA9" + "bcd";  // 'é' across the cut
    const struct {
        std::string line;
        std::string quoted;  // what the message must show
    } cases[] = {
        {"1 press 1 2", "got '1 press 1 2'"},
        {longLine, "got '" + longLine.substr(0, 80) + "...'"},
        {accented, "got '" + std::string(79, 'a') + "...'"},
        {"1 down \x1b[2J 2", "got '1 down ?[2J 2'"},
        {"99999999999 down 1 2", "frame '99999999999' is too large (at most 2147483647)"},
        {"-99999999999 down 1 2", "got '-99999999999 down 1 2'"},
    };
    for (const auto& c : cases) {
        ScriptedInput script;
        std::string error;
        EXPECT_FALSE(script.Parse("1 down 0 0\n" + c.line + "\n", error));
        EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.quoted), std::string::npos) << error;
        // The bound has to hold for the 207-byte line too.
        EXPECT_LE(error.size(), 160u) << error;
    }
}

}  // namespace
}  // namespace bc
