/*
 * Thin wrappers over POSIX calls for listing a folder, testing and stamping paths, reading the
 * head of a file and replacing a file in one step. The functions share no state and can be called
 * in any order. Most of them follow links through the stat helper, which treats an empty path as
 * missing; PathExists uses lstat instead. WriteFileAtomically writes to a sibling path ending in
 * ".new", flushes it, renames it over the target, then flushes the folder.
 */
#include "platform/filesystem.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pw {

namespace {

// An empty path gives false without calling stat.
bool StatFollowing(const std::string& path, struct stat& st)
{
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

// For example, "a/b" gives "a", "b" gives "." and "/b" gives "/", so the folder can be opened for
// the fsync after a rename.
std::string FolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// write may take fewer bytes than asked, so the loop goes on from where it stopped; an interrupted
// call is retried.
bool WriteAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

bool ListFolder(const std::string& folder, std::vector<FolderEntry>& entries, int* error)
{
    entries.clear();
    // An empty folder reports ENOENT without calling opendir.
    DIR* dir = folder.empty() ? nullptr : ::opendir(folder.c_str());
    if (!dir) {
        if (error)
            *error = folder.empty() ? ENOENT : errno;
        return false;
    }
    for (;;) {
        // readdir returns null both at the end and on failure; only a nonzero errno tells a
        // failure apart, so it is cleared before each call.
        errno = 0;
        const dirent* e = ::readdir(dir);
        if (!e) {
            if (errno != 0) {
                if (error)
                    *error = errno;
                entries.clear();
                ::closedir(dir);
                return false;
            }
            break;
        }
        const std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        unsigned char type = e->d_type;
        // Some file systems give no type here, so lstat-style fstatat decides. When that fails
        // too, the type stays unknown and the entry is listed as a plain file.
        if (type == DT_UNKNOWN) {
            struct stat st;
            if (::fstatat(::dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0)
                type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISLNK(st.st_mode) ? DT_LNK : DT_REG;
        }
        bool linkedFolder = false;
        if (type == DT_LNK) {
            struct stat st;
            // This second look follows the link, so a broken link is not a folder.
            linkedFolder = ::fstatat(::dirfd(dir), e->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
        }
        entries.push_back({name, type == DT_DIR || linkedFolder, type == DT_LNK});
    }
    ::closedir(dir);
    return true;
}

bool IsFolder(const std::string& path)
{
    struct stat st;
    return StatFollowing(path, st) && S_ISDIR(st.st_mode);
}

bool IdentityOf(const std::string& path, std::uint64_t& device, std::uint64_t& inode)
{
    struct stat st;
    if (!StatFollowing(path, st))
        return false;
    device = st.st_dev;
    inode = st.st_ino;
    return true;
}

const char* SpecialFileKind(unsigned mode)
{
    return S_ISFIFO(mode)   ? "a named pipe"
           : S_ISCHR(mode)  ? "a character device"
           : S_ISBLK(mode)  ? "a block device"
           : S_ISSOCK(mode) ? "a socket"
           : S_ISLNK(mode)  ? "a link"
                            : "a special file";
}

bool IsFile(const std::string& path)
{
    struct stat st;
    // Pipes, devices and sockets count as files too.
    return StatFollowing(path, st) && !S_ISDIR(st.st_mode);
}

bool PathExists(const std::string& path)
{
    struct stat st;
    // lstat does not follow links, so a broken link still exists.
    return !path.empty() && ::lstat(path.c_str(), &st) == 0;
}

bool RemoveFile(const std::string& path)
{
    return !path.empty() && ::unlink(path.c_str()) == 0;
}

bool MakeFolder(const std::string& path)
{
    return !path.empty() && ::mkdir(path.c_str(), 0777) == 0;
}

FileStamp StampOf(const std::string& path)
{
    FileStamp stamp;
    struct stat st;
    // A folder gives the default stamp, which compares equal to that of a missing file.
    if (!StatFollowing(path, st) || S_ISDIR(st.st_mode))
        return stamp;
    stamp.exists = true;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    // For example, 3 s and 5 ns give 3000000005.
    stamp.modifiedNs = std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.changedNs = std::int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return stamp;
}

bool ReadFileHead(const std::string& path, std::size_t limit, std::string& bytes)
{
    bytes.clear();
    const int fd = path.empty() ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return false;
    }
    char buffer[8192];
    bool ok = true;
    while (bytes.size() < limit) {
        // Each read is capped so that `bytes` never passes `limit`; with a limit of 10000 the
        // reads ask for 8192 and then 1808.
        const std::size_t want = std::min(sizeof buffer, limit - bytes.size());
        const ssize_t n = ::read(fd, buffer, want);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        // A file shorter than `limit` ends the loop here and still returns true.
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ok;
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes)
{
    if (path.empty())
        return false;
    // The temporary file sits beside the target so that rename stays on one file system; a
    // leftover ".new" is truncated.
    const std::string temp = path + ".new";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // close is checked because a failed write can surface only there; on any failure the temporary
    // file is unlinked.
    if (::close(fd) != 0 || !written || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself must reach the disk too, or a crash could bring the old name back.
    const int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // When the folder cannot be opened or flushed, the replacement still counts as done.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    // An empty folder gives `name` alone.
    if (folder.empty() || folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

} // namespace pw
