#pragma once
// Where the program keeps its files, in one of two layouts.
//
// Portable (a build folder, or an unpacked copy of one): everything beside the program, in a
// folder the user may write: vantrix.ini, language/, help/, 16.dat, demo/ and the lock file.
//
// Installed (bin/vantrix with its data in ../share/vantrix, wherever the tree was unpacked):
// the settings in $XDG_CONFIG_HOME/vantrix/ (~/.config/vantrix/), the user's own language
// files in $XDG_DATA_HOME/vantrix/language/ (~/.local/share/vantrix/language/) before the
// shipped ones, every other file read from ../share/vantrix/, and the lock file in the user's
// runtime folder. Nothing is ever written into the installed tree.
//
// A writable program folder is not enough to be portable: root may write /usr/bin, and a user
// who installed into ~/.local may write ~/.local/bin; neither holds the language folder.
//
// On Windows the program's files always lie beside it. Portable (an unpacked zip): the
// settings there too, when the folder is writable. Installed (the installer left its
// uninstaller there; an administrator, or wine, may write Program Files all the same): the
// settings in %APPDATA%\vantrix, the user's own language files in %APPDATA%\vantrix\language
// before the shipped ones, the lock file with the settings.

#include <string>
#include <vector>

namespace vantrix {

// What the program's folder is like.
struct ProgramFolderFacts {
    std::string folder;            // the folder holding the executable, '/'-separated
    bool writable = false;         // the user may create files in it
    bool holdsLanguages = false;   // it has a "language" folder (the portable layout)
    bool holdsUninstaller = false; // Windows: the installer put the program there
};

// Which platform's rule places the settings of an installed program.
enum class FolderRules {
    Xdg,     // $XDG_CONFIG_HOME, $XDG_DATA_HOME, ../share/vantrix
    Windows, // %APPDATA%, the data beside the program
};

// The environment values the installed layout reads; an empty or relative XDG value counts
// as unset, as the base directory rules say.
struct UserEnvironment {
    std::string home;       // $HOME, else the home folder of the password database
    std::string configHome; // $XDG_CONFIG_HOME
    std::string dataHome;   // $XDG_DATA_HOME
    std::string runtimeDir; // $XDG_RUNTIME_DIR
    FolderRules rules = FolderRules::Xdg;
    std::string appData; // Windows: %APPDATA% ('/'-separated), else home/AppData/Roaming
};

struct ProgramFolders {
    bool portable = false;
    std::string settingsFolder;               // holds vantrix.ini
    std::vector<std::string> languageFolders; // searched in order: the first holding a name wins
    std::string dataFolder;                   // help pages, 16.dat, demo/
    std::string startFolder;                  // where dialogs start before the user chose one
    std::string lockFolder;                   // the single-instance lock file
};

// The decision. Portable when the program's folder holds the language folder and is writable
// (and no uninstaller). Otherwise, under the Windows rules, the settings go to appData and the
// data stay beside the program; under the XDG rules the data are read beside the program when it
// holds them (a read-only copy of a build folder), else from ../share/vantrix; the dialogs start in
// the home folder; the lock lies in the runtime folder, or with the settings when there is none.
ProgramFolders ChooseProgramFolders(const ProgramFolderFacts& facts, const UserEnvironment& env);

// The decision for the running program: the facts of programFolder and the process's
// environment.
ProgramFolders FindProgramFolders(const std::string& programFolder);

// The name of the file the installer leaves beside the installed program on Windows.
inline constexpr const char* kUninstallerName = "uninstall.exe";

// Creates the settings folder (and its parents, private to the user) when it is missing;
// false when it could not be made. The portable layout's folder exists already.
bool MakeSettingsFolder(const ProgramFolders& folders);

// For the platform's own files: this process's environment, and whether the user may create
// files in folder.
UserEnvironment ReadUserEnvironment();
bool MayCreateFilesIn(const std::string& folder);

} // namespace vantrix
