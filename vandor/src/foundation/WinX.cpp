/*
 * Answers a few Windows-style requests with the means of a Linux desktop. Registry reads are
 * matched against two known keys and answered from fixed text or the documents folder, while
 * browser requests become an xdg-open command that is started detached. Errors go through
 * Errors_printf, which the functions here rely on not to return.
 */
#include "WinX.h"

#include "Errors.h"
#include "Process.h"
#include "StrX.h"
#include "Xdg.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* browserKey = "http\\shell\\open\\command";
constexpr const char* shellFoldersKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// Folds only the ASCII capitals of the text, so the prefix must be passed in lower case.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != prefix[i])
            return false;
    }
    return true;
}

} // namespace

void WinX_apiErrorCode(int code, const char* file, int line) {
    char appended[96];
    // Splits the code into a high and a low part: error number 2 gives "allcode = 00000002
    // (Facility=0, Code=2)".
    std::snprintf(appended, sizeof appended, ", allcode = %08X (Facility=%d, Code=%d)",
                  static_cast<unsigned>(code), (code >> 16) & 0x0FFF, code & 0xFFFF);
    std::string text = std::string(std::strerror(code)) + appended;
    Errors_printf("Winx", __LINE__, WinX_Err_API_Error, "WinX_Err_API_Error", "API Error : %s in %s(%d)",
                  text.c_str(), file, line);
}

std::string WinX_getRegString(WinX_RegRoot root, const std::string& subkey, const std::string& valueName) {
    // Root and key must match exactly, letter case included. A known key with an unknown value
    // name leaves this chain and reaches the missing-data report at the end.
    if (root == WinX_RegRoot::ClassesRoot && subkey == browserKey) {
        if (valueName.empty())
            return "xdg-open \"%1\"";
    } else if (root == WinX_RegRoot::CurrentUser && subkey == shellFoldersKey) {
        if (valueName == "Personal")
            return WinX_getPersonalFolder();
    } else {
        Errors_printf("Winx", __LINE__, WinX_Err_NoRegKey, "WinX_Err_NoRegKey",
                      "レジストリのキー「%s」が見つかりません。", subkey.c_str());
    }
    Errors_printf("Winx", __LINE__, WinX_Err_NoRegData, "WinX_Err_NoRegData",
                  "レジストリのキー「%s」のデータ「%s」が見つかりません。", subkey.c_str(),
                  valueName.c_str());
}

std::string WinX_getPersonalFolder() {
    return Xdg::documentsFolder();
}

std::optional<std::vector<std::string>> WinX_browserCommand(const std::string& address) {
    std::string url = address;
    // Paths are converted before the scheme test below, which would otherwise refuse them for
    // having no scheme.
    if (!url.empty() && (url[0] == '/' || url[0] == '\\'))
        url = StrX_toFileUrl(url);
    if (!startsWithIgnoringCase(url, "file:") && !startsWithIgnoringCase(url, "http:") &&
        !startsWithIgnoringCase(url, "https:"))
        return std::nullopt;
    // The address stays an element of its own instead of being joined into one command line, so
    // spaces in it do not split it.
    return std::vector<std::string>{"xdg-open", url};
}

bool WinX_openByBrowser(const std::string& address) {
    std::optional<std::vector<std::string>> command = WinX_browserCommand(address);
    // Without a command the right-hand side is not evaluated, so a refused address starts no
    // process.
    return command && Process::startDetached(*command);
}
