/*
 * Checks which folders the program uses for its settings, language files, data, start and lock.
 * One test passes invented facts and environments to ChooseProgramFolders and compares complete
 * layouts, so the paths in it need not exist. The fixture tests then work on a real temporary
 * folder: FindProgramFolders gathers the facts from disk and environment itself, and
 * MakeSettingsFolder creates the chosen folder. Environment variables are shared by the whole
 * process, so ScopedEnvironment puts the old values back when a test ends.
 */
#include "settings/program_folders.h"

#include "common/platform_files.h"
#include "common/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sys/stat.h>

namespace vantrix {
namespace {

using testing::TempFolderTest;
using testing::WriteText;

using Folders = std::vector<std::string>;

// Going by the cases below, the fields are home, XDG config, XDG data, runtime folder, rule set
// and APPDATA. An empty string counts as unset, so this user gets the defaults under /home/ann,
// while locks go to the runtime folder.
const UserEnvironment kPlainUser{"/home/ann", "", "", "/run/user/1000", FolderRules::Xdg, ""};

// The checks are EXPECT, not ASSERT, so one wrong folder does not hide the others; the trace adds
// the case name to each failure.
void ExpectFolders(const char* name, const ProgramFolderFacts& facts, const UserEnvironment& env,
                   const ProgramFolders& expected) {
    SCOPED_TRACE(name);
    const ProgramFolders got = ChooseProgramFolders(facts, env);
    EXPECT_EQ(got.portable, expected.portable);
    EXPECT_EQ(got.settingsFolder, expected.settingsFolder);
    EXPECT_EQ(got.languageFolders, expected.languageFolders);
    EXPECT_EQ(got.dataFolder, expected.dataFolder);
    EXPECT_EQ(got.startFolder, expected.startFolder);
    EXPECT_EQ(got.lockFolder, expected.lockFolder);
}

// In the facts, the three flags after the folder mean, as the cases use them: the folder is
// writable, a language folder lies beside the program, and an installer left its mark there. The
// layout is portable for true, true, false and for no other combination tried here.
TEST(ProgramFolders, ChoosesTheLayoutFromTheFolderAndTheEnvironment) {
    ExpectFolders("a build folder keeps everything beside the program",
                  {"/src/build/bin", true, true, false}, kPlainUser,
                  {true,
                   "/src/build/bin",
                   {"/src/build/bin/language"},
                   "/src/build/bin",
                   "/src/build/bin",
                   "/src/build/bin"});
    // The shared data is found from the program folder's parent: /usr/bin leads to
    // /usr/share/vantrix. The user's own language folder comes first in the list, ahead of the
    // shared one.
    ExpectFolders("installed system-wide", {"/usr/bin", false, false, false}, kPlainUser,
                  {false,
                   "/home/ann/.config/vantrix",
                   {"/home/ann/.local/share/vantrix/language", "/usr/share/vantrix/language"},
                   "/usr/share/vantrix",
                   "/home/ann",
                   "/run/user/1000"});
    // Being writable is not enough without a language folder beside the program. With no runtime
    // folder set, the lock goes into the settings folder.
    ExpectFolders("root may write /usr/bin, which is still no build folder",
                  {"/usr/bin", true, false, false}, {"/root", "", "", "", FolderRules::Xdg, ""},
                  {false,
                   "/root/.config/vantrix",
                   {"/root/.local/share/vantrix/language", "/usr/share/vantrix/language"},
                   "/usr/share/vantrix",
                   "/root",
                   "/root/.config/vantrix"});
    // The trailing slash must not count as a folder level: /tmp/stage/usr/bin/ still gives
    // /tmp/stage/usr/share/vantrix. The program name is appended to the XDG config and data
    // folders, but the runtime folder is used as it stands.
    ExpectFolders("a package unpacked anywhere, XDG folders set",
                  {"/tmp/stage/usr/bin/", true, false, false},
                  {"/home/ann", "/cfg", "/data", "/run/user/1000", FolderRules::Xdg, ""},
                  {false,
                   "/cfg/vantrix",
                   {"/data/vantrix/language", "/tmp/stage/usr/share/vantrix/language"},
                   "/tmp/stage/usr/share/vantrix",
                   "/home/ann",
                   "/run/user/1000"});
    // Here the user's data folder and the one derived from /home/ann/.local/bin are the same, and
    // the language list keeps both entries instead of merging them.
    ExpectFolders(
        "relative XDG values count as unset", {"/home/ann/.local/bin", true, false, false},
        {"/home/ann", "cfg", "data", "run", FolderRules::Xdg, ""},
        {false,
         "/home/ann/.config/vantrix",
         {"/home/ann/.local/share/vantrix/language", "/home/ann/.local/share/vantrix/language"},
         "/home/ann/.local/share/vantrix",
         "/home/ann",
         "/home/ann/.config/vantrix"});
    // With a language folder beside it, the program reads from its own folder rather than from a
    // share folder, but settings, start and lock move to places the user can write.
    ExpectFolders("a read-only copy of a build folder reads its data in place",
                  {"/media/cd/vantrix", false, true, false}, kPlainUser,
                  {false,
                   "/home/ann/.config/vantrix",
                   {"/home/ann/.local/share/vantrix/language", "/media/cd/vantrix/language"},
                   "/media/cd/vantrix",
                   "/home/ann",
                   "/run/user/1000"});
    const UserEnvironment windowsUser{
        "C:/Users/Ann", "", "", "", FolderRules::Windows, "C:/Users/Ann/AppData/Roaming"};
    ExpectFolders("Windows: an unpacked zip keeps everything beside the program",
                  {"D:/Tools/vantrix", true, true, false}, windowsUser,
                  {true,
                   "D:/Tools/vantrix",
                   {"D:/Tools/vantrix/language"},
                   "D:/Tools/vantrix",
                   "D:/Tools/vantrix",
                   "D:/Tools/vantrix"});
    // Shared by the next three cases, which must end in the same layout although their facts or
    // environment differ. Under the Windows rules the data stays beside the program, and both
    // settings and lock go below the roaming folder.
    const ProgramFolders windowsInstalled{
        false,
        "C:/Users/Ann/AppData/Roaming/vantrix",
        {"C:/Users/Ann/AppData/Roaming/vantrix/language", "C:/Program Files/VANTRIX/language"},
        "C:/Program Files/VANTRIX",
        "C:/Users/Ann",
        "C:/Users/Ann/AppData/Roaming/vantrix"};
    ExpectFolders("Windows: installed in Program Files, which the user may not write",
                  {"C:/Program Files/VANTRIX", false, true, true}, windowsUser, windowsInstalled);
    // Only the installer flag separates this from the unpacked zip above; without it, an
    // administrator's write access would make the installation portable.
    ExpectFolders("Windows: installed, and an administrator may write Program Files",
                  {"C:/Program Files/VANTRIX", true, true, true}, windowsUser, windowsInstalled);
    // The empty APPDATA is replaced by AppData/Roaming below the home folder, which gives the same
    // path as windowsUser has.
    ExpectFolders("Windows: no APPDATA, the roaming folder of the profile",
                  {"C:/Program Files/VANTRIX", false, true, true},
                  {"C:/Users/Ann", "", "", "", FolderRules::Windows, ""}, windowsInstalled);
    // An empty home still yields absolute paths, starting at the root, and the start folder
    // becomes "/" instead of an empty string.
    ExpectFolders("no home at all", {"/usr/bin", false, false, false}, {},
                  {false,
                   "/.config/vantrix",
                   {"/.local/share/vantrix/language", "/usr/share/vantrix/language"},
                   "/usr/share/vantrix",
                   "/",
                   "/.config/vantrix"});
}

// Sets an environment variable for the test's lifetime.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
        // The value is copied into a string because the pointer from getenv may no longer be valid
        // once the environment changes.
        if (const char* old = std::getenv(name))
            old_ = old;
        testing::SetEnvironment(name, value);
    }
    ~ScopedEnvironment() {
        // A variable that was not set before is removed again, not set to an empty value, so later
        // tests see the same state as before.
        if (old_)
            testing::SetEnvironment(name_, *old_);
        else
            testing::UnsetEnvironment(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the string literals used
    // below do.
    const char* name_;
    std::optional<std::string> old_;
};

class FindProgramFoldersTest : public TempFolderTest {};

TEST_F(FindProgramFoldersTest, ProbesTheProgramFolderAndReadsTheEnvironment) {
    namespace fs = std::filesystem;
    // All three are set before the first probe, whichever rules the platform follows, so the
    // user's real folders never enter the results.
    const ScopedEnvironment config("XDG_CONFIG_HOME", path("config"));
    const ScopedEnvironment data("XDG_DATA_HOME", path("data"));
    const ScopedEnvironment appData("APPDATA", path("appdata"));

    fs::create_directories(path("build/language"));
    EXPECT_TRUE(FindProgramFolders(path("build")).portable);

    // No language folder lies beside this program folder, only one under share, so it counts as
    // installed although the test can write to it.
    fs::create_directories(path("stage/usr/bin"));
    fs::create_directories(path("stage/usr/share/vantrix/language"));
    const ProgramFolders installed = FindProgramFolders(path("stage/usr/bin"));
    EXPECT_FALSE(installed.portable);
    // The rules come from the platform the test runs on, so the expected paths do too: the Windows
    // rules ignore the share folder and take the data from the program folder.
    if (ReadUserEnvironment().rules == FolderRules::Windows) {
        EXPECT_EQ(installed.settingsFolder, path("appdata/vantrix"));
        EXPECT_EQ(installed.dataFolder, path("stage/usr/bin"));
        EXPECT_EQ(installed.languageFolders,
                  (Folders{path("appdata/vantrix/language"), path("stage/usr/bin/language")}));
    } else {
        EXPECT_EQ(installed.settingsFolder, path("config/vantrix"));
        EXPECT_EQ(installed.dataFolder, path("stage/usr/share/vantrix"));
        EXPECT_EQ(installed.languageFolders, (Folders{path("data/vantrix/language"),
                                                      path("stage/usr/share/vantrix/language")}));
    }

    // What the installer left beside the program makes it an installed one, writable or not.
    fs::create_directories(path("installed/language"));
    // The file is empty: its presence alone turns a folder that would otherwise be portable, like
    // "build" above, into an installed one.
    WriteText(path("installed/uninstall.exe"), "");
    EXPECT_FALSE(FindProgramFolders(path("installed")).portable);
}

TEST_F(FindProgramFoldersTest, MakesTheSettingsFolderPrivateToTheUser) {
    ProgramFolders folders;
    folders.settingsFolder = path("fresh/.config/vantrix");
    ASSERT_TRUE(MakeSettingsFolder(folders));
    // None of the three levels existed before the call, so the parents it had to create are
    // checked along with the last folder.
    for (const char* made : {"fresh", "fresh/.config", "fresh/.config/vantrix"}) {
        if (!testing::kPermissionBits)
            break; // the folders inherit the user's access from the folder above
        struct stat info {};
        ASSERT_EQ(stat(path(made).c_str(), &info), 0) << made;
        // The mask drops the file type bits of st_mode and leaves the permissions: 0700 gives
        // access to the owner and to nobody else.
        EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
    }
    EXPECT_TRUE(MakeSettingsFolder(folders)) << "an existing folder is fine";

    // A regular file stands where a parent folder is needed, so the folder cannot be created and
    // the call has to report it.
    WriteText(path("file"), "");
    folders.settingsFolder = path("file/vantrix");
    EXPECT_FALSE(MakeSettingsFolder(folders));
}

} // namespace
} // namespace vantrix
