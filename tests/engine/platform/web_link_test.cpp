// Opening a web link starts the desktop's opener and leaves no zombie process behind.
#include "engine/platform/web_link.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

// Child processes of this one, whether running or exited and not reaped (zombies).
int Children()
{
    int children = 0;
    const std::string self = std::to_string(getpid());
    for (const auto& entry : std::filesystem::directory_iterator("/proc"))
    {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line))
        {
            continue;
        }
        // pid (comm) state ppid ...: the name may hold spaces, so read after its closing bracket.
        const size_t close = line.rfind(')');
        if (close == std::string::npos || close + 4 >= line.size())
        {
            continue;
        }
        const std::string rest = line.substr(close + 4);
        children += rest.substr(0, rest.find(' ')) == self ? 1 : 0;
    }
    return children;
}

TEST(WebLinkTest, EachOpenerIsReapedOnceItExits)
{
    testing_support::TempDir folder;
    const std::string opener = folder.File("xdg-open");
    std::ofstream(opener) << "#!/bin/sh\nexit 0\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    const std::string oldPath = path != nullptr ? path : "";
    setenv("PATH", (folder.Path() + ":" + oldPath).c_str(), 1);

    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(engine::OpenWebLink("https://example.org/" + std::to_string(i)));
    }
    // The openers exit at once; an unreaped one would stay a child (a zombie) for good.
    for (int tries = 0; tries < 500 && Children() > 0; ++tries)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(Children(), 0);
    setenv("PATH", oldPath.c_str(), 1);
}

} // namespace
