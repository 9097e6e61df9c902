// The few system services the GUI needs outside its widgets: system error reports, the registry values
// the program reads (answered from the desktop's own settings), the documents folder and the web browser.
#pragma once

#include <optional>
#include <string>
#include <vector>

// Reports WinX_Err_API_Error for a system error number (errno), naming the caller's file and line.
[[noreturn]] void WinX_apiErrorCode(int code, const char* file, int line);

enum class WinX_RegRoot { ClassesRoot, CurrentUser };

// A string value of one of the registry keys the program reads; a missing key reports WinX_Err_NoRegKey,
// a missing value WinX_Err_NoRegData. valueName empty means the key's default value.
std::string WinX_getRegString(WinX_RegRoot root, const std::string& subkey, const std::string& valueName);

// The user's documents folder (XDG_DOCUMENTS_DIR, else the home folder).
std::string WinX_getPersonalFolder();

// The browser command for an address: xdg-open with the address as its one argument. An absolute path
// becomes a file URL; only file:, http: and https: addresses are opened. Nothing for any other address.
std::optional<std::vector<std::string>> WinX_browserCommand(const std::string& address);

// Shows an address in the default browser; false when it is refused or the browser cannot be started.
bool WinX_openByBrowser(const std::string& address);
