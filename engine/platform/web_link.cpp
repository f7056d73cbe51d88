/*
 * Checks an address and hands it to xdg-open in a separate process. OpenWebLink applies
 * IsOpenableWebLink itself, so callers need not check first. True means that the opener was
 * started, not that a page was shown.
 */
#include "engine/platform/web_link.h"

#include "engine/core/log.h"

#include <cerrno>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace engine {

bool IsOpenableWebLink(std::string_view url)
{
    const bool http = url.starts_with("http://") || url.starts_with("https://");
    if (!http || url.size() > 2048)
    {
        return false;
    }
    for (const char c : url)
    {
        // Covers the space and the control characters. Without the cast, bytes above 0x7f would be
        // negative where char is signed and would be refused as well.
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f)
        {
            return false;
        }
    }
    return true;
}

bool OpenWebLink(std::string_view url)
{
    // The view need not end in a null character, but argv needs a string that does.
    const std::string address(url);
    if (!IsOpenableWebLink(url))
    {
        LogWarning("platform", address, "refused to open: only http and https addresses are opened");
        return false;
    }
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t pid = 0;
    // Returns the error number itself instead of setting errno. The program is looked up on PATH.
    const int status = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (status != 0)
    {
        LogWarning("platform", address, "could not start xdg-open to open the address");
        return false;
    }
    // Reaped by a waiter of its own, so the game never stalls on it and no zombie stays behind.
    std::thread([pid] {
        int exitStatus = 0;
        // A signal can interrupt the wait before the child has ended, so it is repeated.
        while (waitpid(pid, &exitStatus, 0) < 0 && errno == EINTR)
        {}
    }).detach();
    return true;
}

} // namespace engine
