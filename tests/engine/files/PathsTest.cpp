// Where progress lives by default: the XDG base-directory rules, and no folder at all rather
// than one the player would never look in.
#include "engine/files/Paths.h"

#include <gtest/gtest.h>

namespace bc {
namespace {

struct Case {
    const char* xdgDataHome;  // null: unset
    const char* home;         // null: unset (the account's home is used; not checked here)
    const char* expected;     // "": no folder
};

TEST(PathsTest, TheDesktopDataFolderFollowsTheBaseDirectoryRules)
{
    const Case cases[] = {
        {nullptr, "/home/ada", "/home/ada/.local/share/boltcart"},
        {"", "/home/ada/", "/home/ada/.local/share/boltcart"},
        {"/data/xdg", "/home/ada", "/data/xdg/boltcart"},
        {"/data/xdg/", "", "/data/xdg/boltcart"},
        {"relative/xdg", "/home/ada", "/home/ada/.local/share/boltcart"},  // relative: ignored
        {nullptr, "", ""},                                                  // not "/.local/share"
        {"relative/xdg", "", ""},
        {nullptr, "home/ada", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Paths::DesktopDataDir(c.xdgDataHome, c.home), c.expected)
            << "XDG_DATA_HOME=" << (c.xdgDataHome ? c.xdgDataHome : "(unset)") << " HOME=" << c.home;
    }
}

}  // namespace
}  // namespace bc
