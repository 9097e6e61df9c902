/*
 * Checks the Windows-style helpers on Linux: error numbers become reports, registry look-ups yield
 * values or errors, and addresses are handed to xdg-open. The folder and browser tests swap HOME,
 * XDG_CONFIG_HOME or PATH through ScopedEnv and point them at temporary folders, so the user's own
 * settings and browser take no part. The environment belongs to the whole process, so the old
 * values have to come back when a test ends.
 */
#include "FoundationTest.h"

#include "WinX.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

using WinXTest = FoundationTest;

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        // The old value is copied before setenv, which may invalidate the pointer that getenv
        // returned.
        if (const char* old = std::getenv(name))
            old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    // Empty means the variable was not set at all, which differs from being set to an empty text;
    // the destructor then removes it.
    std::optional<std::string> old_;
};

} // namespace

TEST_F(WinXTest, SystemErrorBecomesAnApiErrorReport) {
    // EACCES is 13 on Linux, which gives 0000000D; the upper bits are zero, so the facility is 0.
    Errors_Msg msg = reportedBy([] { WinX_apiErrorCode(EACCES, "MainFrm", 42); });
    EXPECT_EQ(msg.code, WinX_Err_API_Error);
    EXPECT_EQ(msg.message(), "API Error : " + std::string(std::strerror(EACCES)) +
                                 ", allcode = 0000000D (Facility=0, Code=13) in MainFrm(42)");
}

TEST_F(WinXTest, RegistryLookUpsOfUnknownKeysAndValuesAreReported) {
    Errors_Msg key =
        reportedBy([] { WinX_getRegString(WinX_RegRoot::CurrentUser, "Software\\Brannock", "x"); });
    EXPECT_EQ(key.code, WinX_Err_NoRegKey);
    EXPECT_EQ(key.message(), "レジストリのキー「Software\\Brannock」が見つかりません。");
    Errors_Msg value = reportedBy([] {
        WinX_getRegString(WinX_RegRoot::CurrentUser,
                          "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", "Desktop");
    });
    EXPECT_EQ(value.code, WinX_Err_NoRegData);
    EXPECT_EQ(value.message(), "レジストリのキー「Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\She"
                               "ll Folders」のデータ「Desktop」"
                               "が見つかりません。");
}

TEST_F(WinXTest, DocumentsFolderComesFromTheUserDirectorySettings) {
    TempFolder config("xdg-config");
    ScopedEnv home("HOME", "/home/tester");
    ScopedEnv configHome("XDG_CONFIG_HOME", config.path().string());
    EXPECT_EQ(WinX_getPersonalFolder(), "/home/tester");
    // Before this file exists the answer is HOME itself. Afterwards the documents line counts and
    // its $HOME is expanded.
    config.write("user-dirs.dirs", "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                   "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    EXPECT_EQ(WinX_getPersonalFolder(), "/home/tester/Dokumente");
    EXPECT_EQ(WinX_getRegString(WinX_RegRoot::CurrentUser,
                                "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                                "Personal"),
              "/home/tester/Dokumente");
}

TEST_F(WinXTest, BrowserGetsTheAddressAsOneArgumentAndOnlyForWebAndFileAddresses) {
    using Command = std::vector<std::string>;
    // No command means the address is refused. An absolute path becomes a file address with its
    // blank as %20, while web addresses pass unchanged.
    struct Case {
        std::string address;
        std::optional<Command> command;
    } cases[] = {
        {"/opt/vandor/html/Lumaset.htm", Command{"xdg-open", "file:///opt/vandor/html/Lumaset.htm"}},
        {"/my docs/a.htm", Command{"xdg-open", "file:///my%20docs/a.htm"}},
        {"http://host/a?x=1&y=\"2\";rm -rf ~", Command{"xdg-open", "http://host/a?x=1&y=\"2\";rm -rf ~"}},
        {"HTTPS://host/", Command{"xdg-open", "HTTPS://host/"}},
        {"file:///tmp/a.svg", Command{"xdg-open", "file:///tmp/a.svg"}},
        {"javascript:alert(1)", std::nullopt},
        {"mailto:someone@example.org", std::nullopt},
        {"--help", std::nullopt},
        {"relative.htm", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WinX_browserCommand(c.address), c.command) << c.address;
}

TEST_F(WinXTest, BrowserIsStartedWithoutAShell) {
    TempFolder bin("fake-browser");
    // The script writes to a .part file and renames it, so the wait below cannot see a
    // half-written result.
    std::string out = bin.file("arguments");
    std::string script = bin.write("xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + out +
                                                   ".part'\nmv '" + out + ".part' '" + out + "'\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    ScopedEnv path("PATH", bin.path().string() + ":/usr/bin:/bin");

    EXPECT_FALSE(WinX_openByBrowser("javascript:alert(1)"));
    const std::string address = "http://host/a b;touch injected";
    ASSERT_TRUE(WinX_openByBrowser(address));
    // The browser runs as a separate process, so wait for its file for up to 200 × 10 ms, about 2
    // seconds.
    for (int i = 0; i < 200 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The leading 1 is the script's argument count: the blank and the semicolon did not split the
    // address.
    EXPECT_EQ(readBytes(out), "1\n" + address + "\n");
    EXPECT_FALSE(std::filesystem::exists(bin.file("injected")));
}
