/*
 * Decides whether the installed classroom folder can be used now by comparing the static mount
 * table with the live one. UnmountedShareOf finds the longest fstab mount point covering the
 * folder and reports it when mountinfo does not list it. CheckClassroomFolder combines that with
 * an existence check, and ClassroomWriteRefused uses it to block writes inside the folder.
 */
#include "classroomfolder.h"
#include "blankfields.h"

#include "installlayout.h"
#include "lasterror.h"

#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <vector>

namespace kf {

namespace {

bool IsFolder(const std::string& p)
{
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool StartsWith(const std::string& s, const std::string& prefix)
{
    return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

// A file that cannot be opened gives empty text, which leaves no share to report.
std::string ReadSystemFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A field of fstab or mountinfo: spaces and other bytes are written as "\040" and so on.
std::string Unescaped(std::string_view field)
{
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        // Decodes a backslash followed by three octal digits; "my\040share" becomes "my share",
        // and any other backslash is kept as is.
        if (field[i] == '\\' && i + 3 < field.size() &&
            field[i + 1] >= '0' && field[i + 1] <= '3' && field[i + 2] >= '0' &&
            field[i + 2] <= '7' && field[i + 3] >= '0' && field[i + 3] <= '7') {
            out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                     (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

template <typename Visit> void ForEachLine(std::string_view text, Visit visit)
{
    size_t i = 0;
    while (i < text.size()) {
        size_t j = text.find('\n', i);
        if (j == std::string_view::npos)
            j = text.size();
        visit(text.substr(i, j - i));
        // A final newline produces no empty last line; empty lines in between reach visit as empty
        // views.
        i = j + 1;
    }
}

std::string WithoutSlash(std::string s)
{
    // Keeps a lone "/" so the root stays a valid path.
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s;
}

// path is mount or lies below it.
bool Covers(const std::string& mount, const std::string& path)
{
    // The check after the prefix rejects "/mnt/classes" for mount "/mnt/class"; the index exists
    // because path == mount is handled first.
    return path == mount || (StartsWith(path, mount) && path[mount.size()] == '/');
}

} // namespace

std::string ClassroomFolderState::Text() const
{
    if (!unmountedShare.empty())
        return "the classroom folder " + folder + " is on the network share at " +
               unmountedShare + ", which is not mounted";
    if (missing)
        return "the classroom folder " + folder + " does not exist";
    return {};
}

ClassroomFolderState CheckClassroomFolder()
{
    ClassroomFolderState state;
    const InstallLayout& layout = CurrentInstallLayout();
    // Without an installed classroom folder the state has no folder and counts as available.
    if (!layout.installed || layout.classData.empty())
        return state;
    state.folder = layout.classData;
    state.unmountedShare = detail::UnmountedShareOf(ReadSystemFile("/etc/fstab"),
                                                    ReadSystemFile("/proc/self/mountinfo"),
                                                    layout.classData);
    // Existence is checked only when no share is missing, so Text reports the unmounted share
    // first.
    state.missing = state.unmountedShare.empty() && !IsFolder(layout.classData);
    return state;
}

namespace detail {

std::string UnmountedShareOf(std::string_view fstab, std::string_view mountinfo,
                             const std::string& path)
{
    const std::string target = WithoutSlash(path);
    std::string share;
    ForEachLine(fstab, [&](std::string_view line) {
        const auto f = BlankSeparatedFields(line);
        // Skips short lines, comments and swap entries.
        if (f.size() < 3 || f[0][0] == '#' || f[2] == "swap")
            return;
        const std::string mount = WithoutSlash(Unescaped(f[1]));
        // Leaves out "/" and relative entries, and keeps only a longer covering mount point, so
        // "/mnt/class" wins over "/mnt" for "/mnt/class/accounts".
        if (mount.size() > 1 && mount[0] == '/' && mount.size() > share.size() &&
            Covers(mount, target))
            share = mount;
    });
    if (share.empty())
        return {};
    bool mounted = false;
    ForEachLine(mountinfo, [&](std::string_view line) {
        const auto f = BlankSeparatedFields(line);
        // The fifth field of a mountinfo line is the mount point as seen by this process.
        if (f.size() > 4 && WithoutSlash(Unescaped(f[4])) == share)
            mounted = true;
    });
    return mounted ? std::string() : share;
}

bool ClassroomWriteRefused(const std::string& native)
{
    const InstallLayout& layout = CurrentInstallLayout();
    if (!layout.installed || layout.classData.empty() ||
        !Covers(WithoutSlash(layout.classData), WithoutSlash(native)))
        return false;
    // Runs the full check on each write inside the folder, so a share mounted later is picked up
    // at once.
    if (CheckClassroomFolder().Available())
        return false;
    SetLastError(err::NotReady);
    return true;
}

} // namespace detail

} // namespace kf
