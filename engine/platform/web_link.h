// Opening a web address with the desktop's opener. Only http and https addresses are opened, and
// the address reaches the opener as one argument (no shell), so it cannot become a command.
#pragma once

#include <string_view>

namespace engine {

/// True when the address is an http or https address without spaces or control characters.
bool IsOpenableWebLink(std::string_view url);
/// Starts xdg-open on the address; false (with a warning) when refused or when it cannot start.
bool OpenWebLink(std::string_view url);

} // namespace engine
