/*
 * Checks which addresses may be opened, how an accepted one reaches the launcher, the flags an app
 * service keeps, and where the data folder goes. The scripted service is used where only the
 * decision matters; the local one starts a real shell script that writes down its arguments.
 * Refusals and failures are also looked up in a captured log.
 */
#include "host/platform/LocalAppServices.hpp"

#include "TempFolder.hpp"
#include "host/core/Log.hpp"
#include "host/platform/DataFolder.hpp"
#include "host/platform/ScriptedAppServices.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using host::AppServices;

// Runs one table through both the plain check and OpenURL, so the two cannot come to differ. The
// NUL case passes its length, 22, because a string made from the literal alone would end at the
// NUL and be an acceptable 20-character address. The longest case has 8 + 2041 = 2049 characters.
TEST(AppServices, OnlyWebAddressesAreOpened) {
    struct Case {
        std::string address;
        bool accepted;
    };
    const Case cases[] = {
        {"https://example.org/privacy", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/a?b=c&d=e#f", true},
        {"https://example.org/a;b'c\"d$(e)`f`", true},  // shell characters are harmless: no shell runs
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"-https://example.org", false},
        {"--help", false},
        {"ftp://example.org", false},
        {"https:/example.org", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.org/a b", false},
        {"https://example.org/\nrm", false},
        {std::string("https://example.org/\0x", 22), false},
        {" https://example.org", false},
        {"mailto:someone@example.org", false},
        {"", false},
        {"https://" + std::string(2041, 'a'), false},
    };
    host::Log log;
    log.Capture();
    host::ScriptedAppServices scripted(log);
    for (const Case& c : cases) {
        EXPECT_EQ(AppServices::IsWebAddress(c.address), c.accepted) << c.address;
        EXPECT_EQ(scripted.OpenURL(c.address), c.accepted) << c.address;
    }
    // Refused addresses are recorded too, so the list is as long as the table.
    EXPECT_EQ(scripted.openedAddresses.size(), std::size(cases));
    EXPECT_TRUE(log.Contains("OpenURL: refused \"javascript:alert(1)\""));
}

// The script writes its argument count and first argument to a .tmp file and then renames it, so
// the wait below cannot meet a half-written file.
TEST(AppServices, LauncherGetsTheAddressAsItsOneArgument) {
    test::TempFolder folder;
    const std::filesystem::path script = folder / "launcher.sh";
    const std::filesystem::path out = folder / "args.txt";
    test::TempFolder::WriteFile(script, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" + out.string() + ".tmp\"\nmv \"" +
                                            out.string() + ".tmp\" \"" + out.string() + "\"\n");
    chmod(script.c_str(), 0755);

    host::Log log;
    log.Capture();
    host::LocalAppServices app(folder.path(), "1.0", log, script.string());
    const std::string address = "https://example.org/?q=a b;touch " + (folder / "pwned").string();
    EXPECT_FALSE(app.OpenURL(address));  // the space makes it no address
    // Here %20 replaces the space so that the address is accepted, while the shell syntax stays in
    // it: a shell would act on that and could create the file checked for below.
    const std::string tricky = "https://example.org/?q=$(touch%20x);touch${IFS}" + (folder / "pwned").string();
    ASSERT_TRUE(app.OpenURL(tricky));

    // The launcher runs detached; wait for its output file to appear.
    for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i) usleep(10'000);
    EXPECT_EQ(test::TempFolder::ReadFile(out), "1\n" + tricky + "\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "pwned"));

    EXPECT_FALSE(app.OpenURL("file:///etc/passwd"));
    host::LocalAppServices missing(folder.path(), "1.0", log, (folder / "no-such-launcher").string());
    EXPECT_FALSE(missing.OpenURL("https://example.org"));
    EXPECT_TRUE(log.Contains("cannot start"));
}

TEST(AppServices, QuitAndFrameRateAreFlagsTheProgramReads) {
    host::Log log;
    host::ScriptedAppServices app(log);
    EXPECT_FALSE(app.quitRequested());
    app.Quit();
    EXPECT_TRUE(app.quitRequested());
    app.SetTargetFrameRate(30);
    EXPECT_EQ(app.targetFrameRate(), 30);
}

// The override wins and is used as it stands. Next comes an absolute XDG_DATA_HOME with skyrush
// appended, then the home folder, and with neither a relative folder.
TEST(DataFolder, Resolution) {
    struct Case {
        const char* overridePath;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"", nullptr, "/home/p", "/home/p/.local/share/skyrush"},
        {"", "/data", "/home/p", "/data/skyrush"},
        {"", "relative", "/home/p", "/home/p/.local/share/skyrush"},  // only an absolute XDG_DATA_HOME counts
        {"", "", "/home/p", "/home/p/.local/share/skyrush"},
        {"/tmp/run", "/data", "/home/p", "/tmp/run"},
        {"", nullptr, nullptr, "skyrush-data"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(host::DataFolder::Resolve(c.overridePath, c.xdg, c.home), c.expected) << c.expected;

    test::TempFolder folder;
    host::Log log;
    log.Capture();
    // Neither a nor b exists yet, so the parent has to be made as well.
    EXPECT_TRUE(host::DataFolder::Ensure(folder / "a" / "b", log));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "a" / "b"));
    test::TempFolder::WriteFile(folder / "file", "x");
    EXPECT_FALSE(host::DataFolder::Ensure(folder / "file", log));
    EXPECT_TRUE(log.Contains("Data folder: cannot create"));
}

}  // namespace
