/*
 * Writes a text file whole or not at all. Open refuses a target that is neither a regular file nor
 * a link, then creates a hidden, randomly named temporary beside it. Write appends, checking every
 * short write and error, and Commit flushes, closes and renames the temporary over the name. Fail
 * keeps only the first error, and later steps skip work on a failed text. Discard, also run by the
 * destructor, removes any temporary still held; after Commit there is none left.
 */
#include "platform/textoutput.h"

#include "platform/childprocess.h"
#include "platform/filesystem.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pw {

namespace {

// How many names Open tries; only a clash with an existing file (EEXIST) leads to another try.
constexpr int kNameAttempts = 64;

// A name no one can guess ahead, so that nobody can plant anything at it.
std::string TemporaryName(const std::string& path)
{
    // 62 letters: each of the 10 random bytes picks one by its remainder mod 62, since sizeof
    // counts the ending null.
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char random[10] = {};
    // When getrandom fails or falls short, the bytes come from the process id mixed with clock(),
    // each byte shifted 4 bits further, repeating after 8.
    if (::getrandom(random, sizeof random, 0) != ssize_t(sizeof random)) {
        const auto seed = static_cast<unsigned long>(::getpid()) ^ static_cast<unsigned long>(::clock());
        for (std::size_t i = 0; i < sizeof random; ++i)
            random[i] = static_cast<unsigned char>(seed >> (i % 8 * 4));
    }
    // For "out/x.txt" this gives "out/.x.txt." plus 10 letters: hidden, and in the same folder, so
    // the rename in Commit never crosses file systems.
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string suffix;
    for (const unsigned char r : random)
        suffix += letters[r % (sizeof letters - 1)];
    return folder + "." + name + "." + suffix;
}

std::string FolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    // The folder flushed after the rename: "out/x.txt" gives "out", "/x" gives "/", a bare "x"
    // gives ".".
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

TextOutput::~TextOutput()
{
    Discard();
}

void TextOutput::Fail(int error)
{
    if (m_error != 0)
        return;
    // An error number of 0 becomes EIO, so Failed() still turns true.
    m_error = error != 0 ? error : EIO;
    m_problem = "cannot write the text file " + m_path + ": " + ErrorText(m_error);
}

bool TextOutput::Open(const std::string& path)
{
    // Any earlier unfinished temporary is dropped and all state reset, so one object can write
    // several files in turn.
    Discard();
    m_path = path;
    m_written = 0;
    m_error = 0;
    m_problem.clear();
    struct stat st;
    // lstat does not follow links, so a link passes here and is later replaced by the rename; a
    // missing name passes too. Folders get EISDIR, other special files EINVAL, before anything is
    // created.
    if (!path.empty() && ::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
        m_error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        m_problem = "the text file " + path +
                    (S_ISDIR(st.st_mode) ? " is a folder" : std::string(" is not a regular file (") +
                                                                SpecialFileKind(st.st_mode) + ")");
        return false;
    }
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string temporary = TemporaryName(path);
        // Never through a link and never over anything: only a new file of our own.
        m_fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (m_fd >= 0) {
            m_temporary = temporary;
            return true;
        }
        // Any other error ends the tries; after 64 clashes errno is still EEXIST, and that is
        // reported.
        if (errno != EEXIST)
            break;
    }
    Fail(errno);
    return false;
}

bool TextOutput::Write(std::string_view bytes)
{
    if (m_fd < 0 || m_error != 0)
        return false;
    while (!bytes.empty()) {
        const ssize_t n = ::write(m_fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        // A partial write loops on the rest; a write of zero bytes carries no errno, so it is
        // reported as ENOSPC.
        if (n <= 0) {
            Fail(n < 0 ? errno : ENOSPC);
            return false;
        }
        bytes.remove_prefix(std::size_t(n));
        m_written += std::size_t(n);
    }
    return true;
}

bool TextOutput::Commit()
{
    if (m_fd < 0) {
        Fail(EBADF);
        return false;
    }
    // After a failed Write the flush and rename are skipped, but the descriptor is still closed
    // and the temporary removed.
    if (m_error == 0 && ::fsync(m_fd) != 0)
        Fail(errno);
    const int fd = m_fd;
    // Cleared before close, so Discard never closes it again whatever close returns.
    m_fd = -1;
    if (::close(fd) != 0)
        Fail(errno);
    if (m_error == 0 && ::rename(m_temporary.c_str(), m_path.c_str()) != 0)
        Fail(errno);
    if (m_error != 0) {
        ::unlink(m_temporary.c_str());
        m_temporary.clear();
        return false;
    }
    m_temporary.clear();
    // The new name must reach the disk too, or a crash could bring the old file back.
    const int folder = ::open(FolderOf(m_path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened or flushed does not fail the commit: the text is already
    // under its name.
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

void TextOutput::Discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.empty()) {
        ::unlink(m_temporary.c_str());
        m_temporary.clear();
    }
}

} // namespace pw
