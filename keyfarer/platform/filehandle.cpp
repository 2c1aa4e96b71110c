/*
 * Wraps a POSIX descriptor as a movable handle with a single owner. Open maps the stored path to a
 * native one, opens it, insists on a regular file and, for a writer, takes the writer lock through
 * TryLockWriter. The reads and writes loop over pread and pwrite at explicit offsets until the
 * whole count is done. Failures are reported through the last-error value, and a move leaves its
 * source closed so that only one handle ever closes a descriptor.
 */
#include "filehandle.h"

#include "filelock.h"
#include "installlayout.h"
#include "lasterror.h"
#include "path.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kf {

// The source keeps -1 so that its destructor closes nothing.
FileHandle::FileHandle(FileHandle&& other) noexcept : m_fd(other.m_fd), m_writable(other.m_writable)
{
    other.m_fd = -1;
    other.m_writable = false;
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept
{
    // A self-move is skipped; otherwise Close would shut the very descriptor that is about to be
    // kept.
    if (this != &other) {
        Close();
        m_fd = other.m_fd;
        m_writable = other.m_writable;
        other.m_fd = -1;
        other.m_writable = false;
    }
    return *this;
}

bool FileHandle::Open(std::u16string_view path, FileAccess access, FileShare share,
                      FileDisposition disposition)
{
    // A handle reused for another file drops its old descriptor, and with it that descriptor's
    // locks, first.
    Close();
    // Opened without blocking, so that a FIFO or a device planted where a file is expected
    // cannot stall the caller; only a regular file is kept (anything else is refused with
    // AccessDenied, as a folder always was).
    int flags = O_CLOEXEC | O_NONBLOCK | (access == FileAccess::ReadWrite ? O_RDWR : O_RDONLY);
    if (disposition == FileDisposition::OpenAlways)
        flags |= O_CREAT;
    const std::string native =
        access == FileAccess::ReadWrite ? NativePathForUpdate(path) : NativePath(path);
    if (native.empty() && !path.empty())
        return false; // a write the path boundary refused, with its reason
    // The mode 0644 matters only when OpenAlways creates the file.
    int fd = ::open(native.c_str(), flags, 0644);
    if (fd < 0) {
        SetLastErrorFromErrno(errno);
        return false;
    }
    struct stat st;
    // fstat checks the descriptor itself, so the check applies to the file that was actually
    // opened, not to whatever the path names later.
    const bool known = ::fstat(fd, &st) == 0;
    if (!known || !S_ISREG(st.st_mode)) {
        SetLastError(known ? err::AccessDenied : ErrnoToError(errno));
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    m_fd = fd;
    m_writable = access == FileAccess::ReadWrite;
    // The lock comes after m_fd is set because TryLockWriter works on this handle; a refusal
    // closes the file again.
    if (m_writable && !TryLockWriter(*this, share == FileShare::DenyWriters)) {
        // keep spans Close so that the lock's failure stays the error Open reports.
        LastErrorKeeper keep;
        Close();
        return false;
    }
    // Success is set explicitly so that a caller reading the last error after a true return sees
    // no earlier failure.
    SetLastError(err::Success);
    return true;
}

FileHandle FileHandle::Adopt(int fd, FileAccess access)
{
    FileHandle file;
    if (fd >= 0) {
        file.m_fd = fd;
        file.m_writable = access == FileAccess::ReadWrite;
    }
    return file;
}

bool FileHandle::Close()
{
    bool ok = true;
    // The handle is marked closed whatever close reports, so a second Close or the destructor does
    // nothing.
    if (m_fd >= 0 && ::close(m_fd) != 0) { // releases every lock of this open
        SetLastErrorFromErrno(errno);
        ok = false;
    }
    m_fd = -1;
    m_writable = false;
    return ok;
}

bool FileHandle::ReadAt(uint64_t offset, void* buffer, size_t count, size_t* got)
{
    size_t done = 0;
    auto* p = static_cast<uint8_t*>(buffer);
    // pread may return fewer bytes than asked, so the loop continues where it stopped; EINTR
    // retries and a return of zero means end of file. Example: 100 bytes asked at offset 950 of a
    // 1000-byte file give *got 50 and true.
    while (done < count) {
        const ssize_t n = ::pread(m_fd, p + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            SetLastErrorFromErrno(errno);
            // Even on failure, *got tells how many bytes arrived before the error.
            if (got)
                *got = done;
            return false;
        }
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    if (got)
        *got = done;
    return true;
}

bool FileHandle::ReadExactAt(uint64_t offset, void* buffer, size_t count)
{
    size_t got = 0;
    if (!ReadAt(offset, buffer, count, &got))
        return false;
    // ReadAt treats a short file as no error, so this is where a short read becomes HandleEof.
    if (got != count) {
        SetLastError(err::HandleEof);
        return false;
    }
    return true;
}

bool FileHandle::WriteAt(uint64_t offset, const void* buffer, size_t count)
{
    size_t done = 0;
    const auto* p = static_cast<const uint8_t*>(buffer);
    while (done < count) {
        const ssize_t n = ::pwrite(m_fd, p + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            SetLastErrorFromErrno(errno);
            return false;
        }
        // A write that stores nothing for a nonzero count counts as a full disk, which also keeps
        // the loop from spinning.
        if (n == 0) {
            SetLastError(err::DiskFull);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

int64_t FileHandle::Size() const
{
    struct stat st;
    // A closed handle reports InvalidHandle without calling fstat.
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0) {
        SetLastError(m_fd < 0 ? err::InvalidHandle : ErrnoToError(errno));
        return -1;
    }
    return static_cast<int64_t>(st.st_size);
}

bool FileHandle::Truncate(uint64_t length)
{
    if (::ftruncate(m_fd, static_cast<off_t>(length)) != 0) {
        SetLastErrorFromErrno(errno);
        return false;
    }
    return true;
}

bool FileHandle::Flush()
{
    // fdatasync skips metadata that is not needed to read the data back; Sync uses fsync to write
    // everything.
    if (::fdatasync(m_fd) != 0) {
        SetLastErrorFromErrno(errno);
        return false;
    }
    return true;
}

bool FileHandle::Sync()
{
    if (::fsync(m_fd) != 0) {
        SetLastErrorFromErrno(errno);
        return false;
    }
    return true;
}

} // namespace kf
