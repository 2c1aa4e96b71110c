#pragma once

// Whether the classroom folder (installlayout.h) can hold the accounts now. A network share
// that is not mounted leaves its mount point as an ordinary local folder: the mount table
// (/etc/fstab) names a mount point at or above the folder that /proc/self/mountinfo does not
// show mounted. Writing there would put pupils' files on this computer's own disk, so the path
// boundary refuses every write to the classroom folder (last error NotReady) while it is
// unavailable or missing, and never makes the folder itself or any folder above it.

#include <string>
#include <string_view>

namespace kf {

struct ClassroomFolderState
{
    std::string folder;         // the classroom folder; empty when there is none
    std::string unmountedShare; // the mount point of a share that is not mounted
    bool missing = false;       // the folder does not exist
    bool Available() const { return unmountedShare.empty() && !missing; }
    // "the classroom folder ... is on the network share at ..., which is not mounted" or
    // "... does not exist"; empty when available.
    std::string Text() const;
};
ClassroomFolderState CheckClassroomFolder();

namespace detail {
// The mount point (with octal escapes decoded) of the longest entry of the fstab text, other
// than "/" and swap, that is path or a folder above it, when the mountinfo text does not show
// it mounted; empty otherwise.
std::string UnmountedShareOf(std::string_view fstab, std::string_view mountinfo,
                             const std::string& path);
// True, with the last error NotReady, when native (a path of a layer) lies in the classroom
// folder and that folder is not available (see CheckClassroomFolder).
bool ClassroomWriteRefused(const std::string& native);

} // namespace detail

} // namespace kf
