#pragma once

// What kind of file system a folder lies on, as far as the program's guards care: whether
// byte-range locks there may silently do nothing (FUSE file systems such as SSHFS keep them
// on the one client; NFS mounted "nolock" or "local_lock=..." and CIFS mounted "nobrl" never
// send them to the server) and whether the folder is shared over a network at all. Read from
// statfs and the mount table (/proc/self/mountinfo).

#include <string>
#include <string_view>

namespace kf {

struct FileSystemKind
{
    std::string type;       // the mount's file-system type ("ext4", "nfs4", "fuse.sshfs" ...)
    std::string mountPoint; // where it is mounted
    std::string options;    // the mount's and the file system's options, comma-separated
    bool network = false;   // shared with other computers (NFS, CIFS/SMB, FUSE)
    bool locksUnreliable = false;
    std::string reason;     // why locks may do nothing ("FUSE", "NFS mounted nolock" ...)
};

// Describes the file system holding path (which must exist). False when neither statfs nor
// the mount table can tell (last error set).
bool DescribeFileSystem(const std::string& path, FileSystemKind& out);

namespace detail {
// The mount of realPath in the text of a mountinfo file (the longest mount point that
// contains it; the last one mounted there wins), classified; fsMagic is statfs's f_type
// (0 when unknown). False when no line of the text covers the path.
bool ClassifyMount(std::string_view mountinfo, const std::string& realPath, long fsMagic,
                   FileSystemKind& out);
} // namespace detail

} // namespace kf
