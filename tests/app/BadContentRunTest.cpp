// The executable refuses broken content before the first scene, with the exit code for bad data.
#include <gtest/gtest.h>

#include <fstream>

#include "app/Game.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace bc {
namespace {

TEST(BadContentRunTest, BrokenContentExitsWithThree)
{
    Log::SetLevel(LogLevel::Error);
    test::TempDir data, content;
    std::ofstream(content.File("parts.json")) << R"({"parts": [{"id": "cabin"}]})";
    std::ofstream(content.File("garage.json")) << "{}";
    EXPECT_EQ(RunGame({"--headless", "--frames", "1", "--data-dir", data.path(), "--content", content.path()}), ExitBadData);
    Log::SetFile("");
}

}  // namespace
}  // namespace bc
