/*
 * Turns stored paths (either separator) into POSIX paths whose components are matched ignoring
 * ASCII case. Below an installed program, each path is routed through the layers that
 * LayerCandidates yields. Every file function here reaches the disk through NativePath for reads
 * or NativePathForWrite for changes, so all of them see the same layered view. Whole-file writes
 * go to a temporary file that is synced and then renamed, and the folder is synced afterwards.
 */
#include "path.h"

#include "classroomfolder.h"
#include "filehandle.h"
#include "installlayout.h"
#include "lasterror.h"
#include "utf.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace kf {

namespace {

bool IsSep(char16_t c)
{
    return c == u'\\' || c == u'/';
}

bool Exists(const std::string& p)
{
    struct stat st;
    // lstat does not follow links, so a dangling link still counts as existing and is kept as
    // written.
    return ::lstat(p.c_str(), &st) == 0;
}

// Finds an entry of folder whose name equals name ignoring ASCII case.
bool MatchInFolder(const std::string& folder, const std::string& name, std::string& found)
{
    // An empty folder means the top of a relative path, so the current directory is searched. When
    // several names differ only in case, the first one readdir returns wins.
    DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!d)
        return false;
    const std::u16string want = FromUtf8(name);
    bool ok = false;
    while (dirent* e = ::readdir(d)) {
        if (EqualsNoCase(FromUtf8(e->d_name), want)) {
            found = e->d_name;
            ok = true;
            break;
        }
    }
    ::closedir(d);
    return ok;
}

std::string Join(const std::string& a, const std::string& b)
{
    // An empty base leaves a relative path relative instead of making it absolute.
    if (a.empty())
        return b;
    if (a.back() == '/')
        return a + b;
    return a + "/" + b;
}

void SyncFolderOf(const std::string& file)
{
    const size_t slash = file.rfind('/');
    // For example, "/a/b" gives "/a", "/b" gives "/", and a bare "b" gives ".".
    const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : file.substr(0, slash));
    FileHandle folder =
        FileHandle::Adopt(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), FileAccess::Read);
    // Syncing the folder makes a rename or a new name durable. A folder that cannot be opened is
    // passed over silently.
    if (folder.IsOpen())
        folder.Sync();
}

// Writes data into a file just opened for writing and makes it durable; the file is closed
// either way, and the last error says why on false.
bool WriteDurably(FileHandle file, ByteSpan data)
{
    if (!file.WriteAt(0, data) || !file.Sync())
        return false;
    return file.Close(); // a close that fails has lost data too
}

} // namespace

namespace {

std::string RawPath(std::u16string_view stored)
{
    // Only separators are changed, so "." and ".." stay for ResolveCase to keep as written.
    std::u16string s(stored);
    for (auto& c : s)
        if (c == u'\\')
            c = u'/';
    return ToUtf8(s);
}

// Matches every component that does not exist as written against its folder, ignoring case.
std::string ResolveCase(const std::string& raw)
{
    // A path that exists as written is returned without reading any folder.
    if (raw.empty() || Exists(raw))
        return raw;
    // Resolve component by component, keeping what exists and matching the rest by case.
    std::string out = raw[0] == '/' ? "/" : "";
    size_t i = 0;
    bool resolving = true;
    while (i < raw.size()) {
        while (i < raw.size() && raw[i] == '/')
            ++i;
        if (i >= raw.size())
            break;
        size_t j = raw.find('/', i);
        if (j == std::string::npos)
            j = raw.size();
        std::string comp = raw.substr(i, j - i);
        std::string next = Join(out, comp);
        // For example, "/home/u/Data/kurs.TXT" keeps the first three components, which exist, and
        // finds "Kurs.txt" by listing "/home/u/Data". After the first component that cannot be
        // matched, the rest are copied unchanged.
        if (resolving && comp != "." && comp != ".." && !Exists(next)) {
            std::string found;
            if (MatchInFolder(out, comp, found))
                next = Join(out, found);
            else
                resolving = false; // nothing below a missing folder can exist
        }
        out = next;
        i = j;
    }
    // A trailing separator of the input is kept, so a folder path still ends in '/'.
    if (!raw.empty() && raw.back() == '/' && (out.empty() || out.back() != '/'))
        out += '/';
    return out;
}

// A write the path boundary turned down (NativePathForWrite gave no path for a stored one; the
// last error says why).
bool Refused(std::u16string_view stored, const std::string& native)
{
    // An empty stored path gives an empty native path without being refused.
    return native.empty() && !stored.empty();
}

void MakeParentFolders(const std::string& file)
{
    // Starting at 1 skips the root slash. Each prefix ending at a slash is made, so "/u/a/f" makes
    // "/u" and then "/u/a". Errors such as an existing folder are ignored, and mode 0700 keeps new
    // folders to their owner.
    for (size_t i = 1; i < file.size(); ++i)
        if (file[i] == '/')
            ::mkdir(file.substr(0, i).c_str(), 0700);
}

} // namespace

std::string NativePath(std::u16string_view stored)
{
    const std::string raw = RawPath(stored);
    std::string layers[3];
    const int n = detail::LayerCandidates(raw, layers);
    if (n == 0)
        return ResolveCase(raw);
    // Each layer is tried upper first: for an installed program, the user's copy of a file hides
    // the administrator's, which hides the shipped one.
    for (int i = 0; i < n; ++i) {
        std::string found = ResolveCase(layers[i]);
        if (Exists(found))
            return found;
    }
    return ResolveCase(layers[0]); // a file about to be made goes to the user's layer
}

std::string NativePathForWrite(std::u16string_view stored)
{
    const std::string raw = RawPath(stored);
    std::string layers[3];
    if (detail::LayerCandidates(raw, layers) == 0)
        return ResolveCase(raw);
    // A classroom folder that is not there is never made (it may be a share's bare mount point).
    if (detail::ClassroomWriteRefused(layers[0]))
        return {};
    // Whatever is written below an installation lands in the user's own folders.
    MakeParentFolders(layers[0]);
    // Resolving after the folders are made lets a user's existing file in another letter case be
    // reached rather than a second one made beside it.
    return ResolveCase(layers[0]);
}

std::string NativePathForUpdate(std::u16string_view stored)
{
    const std::string target = NativePathForWrite(stored);
    if (Refused(stored, target))
        return target;
    const std::string current = NativePath(stored);
    // A copy is made only when the user's layer lacks the file and a lower layer has it. A failed
    // read or copy is not reported; the caller then gets a path that does not exist yet.
    if (current != target && !Exists(target) && Exists(current)) {
        // Changed in place: the user gets his own copy of the shipped file first.
        Bytes data;
        if (ReadWholeFile(FromUtf8(current), data))
            WriteFileAtomic(FromUtf8(target), data);
    }
    return target;
}

std::u16string DisplayPath(std::u16string_view stored)
{
    // Below an installed program's folder, the file the user can find: the layer it is in.
    std::string layers[3];
    // Below a layered folder, the path shown is the one NativePath chose. Elsewhere the stored
    // path is returned with forward slashes and no case resolution.
    if (detail::LayerCandidates(RawPath(stored), layers) > 0)
        return FromUtf8(NativePath(stored));
    std::u16string s(stored);
    for (auto& c : s)
        if (c == u'\\')
            c = u'/';
    return s;
}

std::u16string WithTrailingSeparator(std::u16string_view folder)
{
    std::u16string s(folder);
    // The separator added is the stored form's backslash. An empty folder becomes a lone
    // backslash.
    if (s.empty() || !IsSep(s.back()))
        s += u'\\';
    return s;
}

std::u16string_view FileNamePart(std::u16string_view path)
{
    size_t i = path.find_last_of(u"\\/");
    // For example, "a\b/c.txt" gives "c.txt", and a path ending in a separator gives an empty
    // name.
    return i == std::u16string_view::npos ? path : path.substr(i + 1);
}

std::u16string_view FolderPart(std::u16string_view path)
{
    size_t i = path.find_last_of(u"\\/");
    // The separator is kept: "a\b/c.txt" gives "a\b/". A bare name gives an empty folder.
    return i == std::u16string_view::npos ? std::u16string_view{} : path.substr(0, i + 1);
}

std::u16string ProgramFolder()
{
    char buf[4096];
    // readlink writes no terminating zero, so one byte is left for it.
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) {
        SetLastErrorFromErrno(errno);
        return {};
    }
    buf[n] = 0;
    std::string p(buf);
    size_t slash = p.rfind('/');
    if (slash == std::string::npos) {
        SetLastError(err::PathNotFound);
        return {};
    }
    return FromUtf8(p.substr(0, slash + 1));
}

bool FileExists(std::u16string_view path)
{
    struct stat st;
    // stat follows links, unlike Exists, so a link to a file counts as a file here.
    return ::stat(NativePath(path).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(std::u16string_view path)
{
    struct stat st;
    return ::stat(NativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool PathExists(std::u16string_view path)
{
    struct stat st;
    return ::stat(NativePath(path).c_str(), &st) == 0;
}

int64_t FileSize(std::u16string_view path)
{
    struct stat st;
    if (::stat(NativePath(path).c_str(), &st) != 0) {
        SetLastErrorFromErrno(errno);
        return -1;
    }
    return static_cast<int64_t>(st.st_size);
}

int64_t FileModified(std::u16string_view path)
{
    struct stat st;
    if (::stat(NativePath(path).c_str(), &st) != 0) {
        SetLastErrorFromErrno(errno);
        return -1;
    }
    return static_cast<int64_t>(st.st_mtime);
}

bool ReadWholeFile(std::u16string_view path, Bytes& out, size_t maxBytes)
{
    out.clear();
    FileHandle file;
    if (!file.Open(path, FileAccess::Read))
        return false;
    const int64_t size = file.Size();
    if (size > 0) {
        // A file known to be too large is turned down before any read. A size of 0 skips the
        // reservation, yet the loop still reads whatever the file yields.
        if (static_cast<uint64_t>(size) > maxBytes) {
            SetLastError(err::NotEnoughMemory);
            return false;
        }
        out.reserve(static_cast<size_t>(size));
    }
    // The file may grow while it is read: the limit holds for what is read, not for the size.
    uint8_t buf[65536];
    for (uint64_t at = 0;;) {
        size_t got = 0;
        // Reading goes on until a read returns no bytes. Any failed read empties out, so a caller
        // never sees part of a file.
        if (!file.ReadAt(at, buf, sizeof buf, &got)) {
            out.clear();
            return false;
        }
        if (got == 0)
            break;
        if (out.size() + got > maxBytes) {
            out.clear();
            SetLastError(err::NotEnoughMemory);
            return false;
        }
        out.insert(out.end(), buf, buf + got);
        at += got;
    }
    SetLastError(err::Success);
    return true;
}

bool ReadFilePrefix(std::u16string_view path, size_t count, Bytes& out)
{
    // The buffer is trimmed to what ReadAt returned, so a file shorter than count gives fewer
    // bytes.
    out.assign(count, 0);
    FileHandle file;
    size_t got = 0;
    if (!file.Open(path, FileAccess::Read) || !file.ReadAt(0, out.data(), count, &got)) {
        out.clear();
        return false;
    }
    out.resize(got);
    return true;
}

bool WriteFileAtomic(std::u16string_view path, ByteSpan data)
{
    // The process-wide counter keeps concurrent calls in one process apart, and the process id
    // keeps processes apart. A name looks like "f.ini.kf-new-1234-0" in the target's own folder.
    static std::atomic<unsigned> counter{0};
    const std::string target = NativePathForWrite(path);
    if (Refused(path, target))
        return false;
    mode_t mode = 0644;
    struct stat st;
    // A replaced file keeps its permission bits; a new one asks for 0644.
    if (::stat(target.c_str(), &st) == 0)
        mode = st.st_mode & 07777;
    const std::string temp = target + ".kf-new-" + std::to_string(::getpid()) + "-" +
                             std::to_string(counter.fetch_add(1));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) {
        SetLastErrorFromErrno(errno);
        return false;
    }
    bool ok = WriteDurably(FileHandle::Adopt(fd, FileAccess::ReadWrite), data);
    // The rename comes only after the data is synced. Since the temporary file sits in the
    // target's folder, the rename stays on one file system and replaces the target in one step.
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        SetLastErrorFromErrno(errno);
        ok = false;
    }
    if (!ok) {
        LastErrorKeeper keep;
        ::unlink(temp.c_str());
        return false;
    }
    // Syncing the folder after the rename keeps the new name across a crash.
    SyncFolderOf(target);
    SetLastError(err::Success);
    return true;
}

bool CreateNewFile(std::u16string_view path, ByteSpan data)
{
    const std::string target = NativePathForWrite(path);
    if (Refused(path, target))
        return false;
    // O_EXCL makes creation fail when the name exists, which is reported as FileExists. A failed
    // write removes the file, so no partial file remains.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetLastError(errno == EEXIST ? err::FileExists : ErrnoToError(errno));
        return false;
    }
    if (!WriteDurably(FileHandle::Adopt(fd, FileAccess::ReadWrite), data)) {
        LastErrorKeeper keep;
        ::unlink(target.c_str());
        return false;
    }
    SyncFolderOf(target);
    SetLastError(err::Success);
    return true;
}

namespace {

// Adds the entries of one real folder; a name already listed (from an upper layer) is kept.
bool ListOneFolder(const std::string& dir, std::vector<DirEntry>& out)
{
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) {
        SetLastErrorFromErrno(errno);
        return false;
    }
    // Only entries from earlier, upper layers are checked for shadowing. Names in one folder that
    // differ only in case are therefore all kept.
    const size_t upper = out.size();
    while (dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
            continue;
        DirEntry entry;
        entry.name = FromUtf8(e->d_name);
        entry.isHidden = e->d_name[0] == '.';
        struct stat st;
        if (::stat(Join(dir, e->d_name).c_str(), &st) == 0) {
            entry.isDirectory = S_ISDIR(st.st_mode);
            // Anything that is neither a folder nor a regular file, such as a device, socket or
            // pipe, is marked as system.
            entry.isSystem = !S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode);
            entry.size = static_cast<uint64_t>(st.st_size);
            entry.modified = static_cast<int64_t>(st.st_mtime);
        } else {
            continue; // a dangling link or an entry that vanished meanwhile
        }
        const auto shadowed = std::find_if(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(upper),
                                           [&](const DirEntry& u) { return EqualsNoCase(u.name, entry.name); });
        if (shadowed == out.begin() + static_cast<std::ptrdiff_t>(upper))
            out.push_back(std::move(entry));
    }
    ::closedir(d);
    return true;
}

} // namespace

bool ListDirectory(std::u16string_view folder, std::vector<DirEntry>& out)
{
    out.clear();
    const std::string raw = RawPath(folder);
    std::string layers[3];
    const int n = detail::LayerCandidates(raw, layers);
    if (n == 0) {
        // Not layered: one folder, and its failure is the result.
        if (!ListOneFolder(NativePath(folder), out))
            return false;
    } else {
        // An installed folder shows what every layer holds, the upper layer's file winning.
        bool any = false;
        for (int i = 0; i < n; ++i) {
            const std::string dir = ResolveCase(layers[i]);
            struct stat st;
            if (::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
                any = ListOneFolder(dir, out) || any;
        }
        if (!any) {
            SetLastError(err::PathNotFound);
            return false;
        }
    }
    std::sort(out.begin(), out.end(), [](const DirEntry& a, const DirEntry& b) {
        const std::u16string la = ToLowerAscii(a.name), lb = ToLowerAscii(b.name);
        // Case-insensitive order, with equal names ordered by exact code units so "A" sorts before
        // "a" and the order is stable.
        return la != lb ? la < lb : a.name < b.name;
    });
    SetLastError(err::Success);
    return true;
}

bool CreateFolder(std::u16string_view path)
{
    const std::string p = NativePathForWrite(path);
    if (Refused(path, p))
        return false;
    if (::mkdir(p.c_str(), 0755) == 0) {
        SetLastError(err::Success);
        return true;
    }
    // An existing folder counts as success; a file of that name gives AlreadyExists.
    if (errno == EEXIST) {
        struct stat st;
        if (::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            return true;
        SetLastError(err::AlreadyExists);
        return false;
    }
    SetLastErrorFromErrno(errno);
    return false;
}

bool CreateFolders(std::u16string_view path)
{
    std::u16string p(path);
    // Trailing separators are stripped, so the parent from FolderPart is stripped on recursion.
    // For example, "A\B\" makes "A" and then "A\B", parents first.
    while (!p.empty() && IsSep(p.back()))
        p.pop_back();
    if (p.empty() || DirectoryExists(p))
        return true;
    std::u16string_view parent = FolderPart(p);
    if (!parent.empty() && parent.size() < p.size() && !CreateFolders(parent))
        return false;
    return CreateFolder(p);
}

bool RemoveFile(std::u16string_view path)
{
    // In a layered folder this removes only the user's copy, so a lower layer's file of that name
    // is seen again through NativePath.
    const std::string p = NativePathForWrite(path);
    if (Refused(path, p))
        return false;
    if (::unlink(p.c_str()) != 0) {
        SetLastErrorFromErrno(errno);
        return false;
    }
    return true;
}

bool RemoveEmptyFolder(std::u16string_view path)
{
    const std::string p = NativePathForWrite(path);
    if (Refused(path, p))
        return false;
    if (::rmdir(p.c_str()) != 0) {
        SetLastErrorFromErrno(errno);
        return false;
    }
    return true;
}

bool CopyFileTo(std::u16string_view from, std::u16string_view to, bool failIfExists)
{
    // The early check avoids reading a large source for nothing. CreateNewFile's O_EXCL still
    // catches a file made in between.
    if (failIfExists && PathExists(to)) {
        SetLastError(err::FileExists);
        return false;
    }
    Bytes data;
    if (!ReadWholeFile(from, data))
        return false;
    if (failIfExists)
        return CreateNewFile(to, data);
    return WriteFileAtomic(to, data);
}

bool MoveFileTo(std::u16string_view from, std::u16string_view to)
{
    const std::string target = NativePathForWrite(to);
    if (Refused(to, target))
        return false;
    // The source may be in any layer, while the target is always in the user's; rename cannot
    // cross file systems, and that errno is then reported.
    if (::rename(NativePath(from).c_str(), target.c_str()) != 0) {
        SetLastErrorFromErrno(errno);
        return false;
    }
    SyncFolderOf(target);
    return true;
}

} // namespace kf
