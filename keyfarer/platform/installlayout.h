#pragma once

// Where the program's files live. A portable tree (the program's own folder holds "SysDat" and
// can be written) keeps everything in that folder, as it always has. An installed program
// (PREFIX/bin/keyfarer with its files in PREFIX/share/keyfarer, or a tree nobody may write)
// reads its shipped files from the read-only folder and layers two more folders over it: the
// administrator's (/etc/keyfarer) and the user's own (XDG data and config folders). The rest
// of the program keeps seeing one installation folder; the path boundary decides which layer a
// stored path under it reaches (see path.h).

#include <string>
#include <string_view>

namespace kf {

struct InstallLayout
{
    bool installed = false;
    std::string shipped;    // the installation folder as the program sees it (read-only when installed)
    std::string admin;      // administrator's overrides, e.g. /etc/keyfarer/ (may not exist)
    std::string userData;   // $XDG_DATA_HOME/keyfarer/: Account, added texts, Temp
    std::string userConfig; // $XDG_CONFIG_HOME/keyfarer/: login settings, copies of system files
    // The accounts' folder shared by a classroom, named by the administrator in his
    // "Keyfarer.ini" ([Classroom] DataFolder=); empty when every user keeps his own.
    std::string classData;
    // Seconds after which another computer's account lock counts as stale ([Classroom]
    // LockTimeout=); 0 for the program's default.
    int lockTimeout = 0;
};

// Decides the layout for a program in programFolder (POSIX, trailing slash), reading HOME,
// XDG_DATA_HOME, XDG_CONFIG_HOME and KEYFARER_SYSCONFDIR (the administrator's folder, for tests;
// /etc/keyfarer otherwise) and the administrator's "Keyfarer.ini". Empty shipped folder when no
// installation data can be found.
InstallLayout DetectInstallLayout(const std::string& programFolder);

// Makes the path boundary resolve stored paths below layout.shipped through the layers (or
// turns layering off for a portable layout). Creates the user's folders when installed. With
// a classroom folder the "Account" folder reaches it instead of the user's own.
void UseInstallLayout(const InstallLayout& layout);

// The layout in use (portable and empty until UseInstallLayout).
const InstallLayout& CurrentInstallLayout();

// The installation folder of the running program as a stored path with a trailing separator:
// detects and applies the layout on the first call. Empty (last error set) on failure.
std::u16string InstallFolder();

// The folder of the optional plug-in modules (the sound module): beside the program in a
// portable tree, PREFIX/lib/keyfarer when installed.
std::u16string ModuleFolder();

// The POSIX path a write to a stored path goes to. Below an installed program's read-only
// folder that is the user's own layer (its missing folders are made); elsewhere NativePath.
// Empty, with the last error NotReady, for the classroom folder while it is not available
// (see classroomfolder.h); the file functions then fail with that error.
std::string NativePathForWrite(std::u16string_view stored);
// The same for a file changed in place: a file that so far exists only in a lower layer is
// first copied into the user's layer.
std::string NativePathForUpdate(std::u16string_view stored);

// For the user's own (or the classroom's) account folder of an installed program, the data folder that layers it
// (the shipped "Data" folder, whose "Account" reaches it); empty for any other folder. Lets a
// command given only a user file find the layouts and settings of the installation.
std::u16string DataFolderOfAccountFolder(std::u16string_view accountFolder);

namespace detail {
// For a POSIX path below the shipped folder of an installed layout, the same path in each
// layer, upper first (user, administrator, shipped); returns how many, 0 when not layered.
// The path boundary resolves letter case in each and takes the first that exists.
int LayerCandidates(const std::string& raw, std::string out[3]);
} // namespace detail

} // namespace kf
