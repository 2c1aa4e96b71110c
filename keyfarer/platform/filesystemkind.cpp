/*
 * Judges whether byte-range locks in a folder can be relied on and whether the folder is shared
 * over a network. DescribeFileSystem takes the file-system magic from statfs, resolves the path,
 * and reads the process's mount table. ClassifyMount then chooses the mount that covers the path
 * by its longest mount point, and Classify sets the flags from the type name, the magic and the
 * mount options. Because ClassifyMount takes the table as text, it works without reading /proc.
 */
#include "filesystemkind.h"

#include "lasterror.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/vfs.h>
#include <vector>

namespace kf {

namespace {

// statfs f_type values, tested alongside the type names in Classify so that either one identifies
// a file system. The SMB values are written unsigned and then cast to long, the type that f_type
// is converted to.
constexpr long kFuseMagic = 0x65735546;
constexpr long kNfsMagic = 0x6969;
constexpr long kSmbMagic = 0x517B;
constexpr long kCifsMagic = static_cast<long>(0xFF534D42u);
constexpr long kSmb2Magic = static_cast<long>(0xFE534D42u);

// Mount points escape blanks, tabs, newlines and backslashes as three octal digits.
std::string Unescape(std::string_view field)
{
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        // An escape is a backslash followed by a digit from 0 to 3 and two more characters.
        // Example: "\040" gives 0*64+4*8+0 = 32, a blank.
        if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' &&
            field[i + 1] <= '3') {
            out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                     (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

// A run of blanks produces no empty words, which keeps the field positions of a mountinfo line
// fixed.
std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ')
            ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ')
            ++i;
        if (i > start)
            out.push_back(line.substr(start, i - start));
    }
    return out;
}

bool Contains(const std::string& path, const std::string& mountPoint)
{
    // The root contains every path. Any other mount point must be a whole-component prefix, so
    // /mnt/a contains /mnt/a/x but not /mnt/ab.
    if (mountPoint == "/")
        return true;
    return path.compare(0, mountPoint.size(), mountPoint) == 0 &&
           (path.size() == mountPoint.size() || path[mountPoint.size()] == '/');
}

bool HasOption(const std::string& options, std::string_view name, std::string* value = nullptr)
{
    // An option matches either by its exact name or as "name=value", and in the second case value
    // receives the text after '='. Example: in "rw,local_lock=all", local_lock yields "all". The
    // <= lets the last option, or an empty list, be tested too.
    size_t i = 0;
    while (i <= options.size()) {
        size_t j = options.find(',', i);
        if (j == std::string::npos)
            j = options.size();
        const std::string_view opt(options.data() + i, j - i);
        if (opt == name) {
            if (value)
                value->clear();
            return true;
        }
        if (opt.size() > name.size() && opt.compare(0, name.size(), name) == 0 &&
            opt[name.size()] == '=') {
            if (value)
                *value = std::string(opt.substr(name.size() + 1));
            return true;
        }
        i = j + 1;
    }
    return false;
}

void Classify(FileSystemKind& k, long magic)
{
    const std::string& t = k.type;
    // FUSE is recognised by the type "fuse", any "fuse." subtype, "fuseblk" or the FUSE magic.
    const bool fuse = t == "fuse" || t.compare(0, 5, "fuse.") == 0 || t == "fuseblk" ||
                      magic == kFuseMagic;
    const bool nfs = t == "nfs" || t == "nfs4" || magic == kNfsMagic;
    const bool cifs = t == "cifs" || t == "smb3" || t == "smbfs" || magic == kCifsMagic ||
                      magic == kSmb2Magic || magic == kSmbMagic;
    // A FUSE disk of this computer (fuseblk: NTFS and the like) is no network share.
    k.network = nfs || cifs || (fuse && t != "fuseblk");
    std::string value;
    // The first matching branch sets the reason. FUSE is always unreliable, NFS only with nolock
    // or with a local_lock other than none, and CIFS only with nobrl.
    if (fuse) {
        k.locksUnreliable = true;
        k.reason = "FUSE (" + (t.empty() ? std::string("fuse") : t) + ")";
    } else if (nfs && HasOption(k.options, "nolock")) {
        k.locksUnreliable = true;
        k.reason = "NFS mounted nolock";
    } else if (nfs && HasOption(k.options, "local_lock", &value) && value != "none") {
        k.locksUnreliable = true;
        k.reason = "NFS mounted local_lock=" + value;
    } else if (cifs && HasOption(k.options, "nobrl")) {
        k.locksUnreliable = true;
        k.reason = "CIFS mounted nobrl";
    }
}

} // namespace

namespace detail {

bool ClassifyMount(std::string_view mountinfo, const std::string& realPath, long fsMagic,
                   FileSystemKind& out)
{
    out = FileSystemKind();
    bool found = false;
    size_t best = 0;
    size_t i = 0;
    while (i < mountinfo.size()) {
        size_t end = mountinfo.find('\n', i);
        if (end == std::string_view::npos)
            end = mountinfo.size();
        const std::vector<std::string_view> w = Words(mountinfo.substr(i, end - i));
        i = end + 1;
        // ID PARENT MAJ:MIN ROOT MOUNTPOINT OPTIONS [OPTIONAL...] - TYPE SOURCE SUPEROPTIONS
        size_t dash = 6;
        while (dash < w.size() && w[dash] != "-")
            ++dash;
        // A line with no room for a type and a source after the separator is skipped.
        if (dash + 2 >= w.size())
            continue;
        const std::string mountPoint = Unescape(w[4]);
        // Because the test is < rather than <=, a later line with an equal mount point replaces an
        // earlier one.
        if (!Contains(realPath, mountPoint) || mountPoint.size() < best)
            continue;
        best = mountPoint.size();
        found = true;
        out.mountPoint = mountPoint;
        out.type = std::string(w[dash + 1]);
        // The mount options (word 5) and the superblock options are joined, so nolock or nobrl is
        // found in either list.
        out.options = std::string(w[5]);
        if (dash + 3 < w.size()) {
            out.options += ',';
            out.options.append(w[dash + 3].data(), w[dash + 3].size());
        }
    }
    // Without a matching line, a known magic alone still classifies the file system, with its type
    // left empty; only when both are missing is it unknown.
    if (!found && fsMagic == 0)
        return false;
    Classify(out, fsMagic);
    return true;
}

} // namespace detail

bool DescribeFileSystem(const std::string& path, FileSystemKind& out)
{
    out = FileSystemKind();
    struct statfs st {};
    long magic = 0;
    if (::statfs(path.c_str(), &st) == 0)
        magic = static_cast<long>(st.f_type);
    char real[PATH_MAX];
    // Mount points are matched against the resolved path, so a link into another mount is judged
    // where it leads; when realpath fails, the path is used as given.
    const std::string resolved = ::realpath(path.c_str(), real) ? std::string(real) : path;
    // A mount table that cannot be read gives empty text, which leaves only the statfs magic to
    // decide.
    std::ifstream in("/proc/self/mountinfo");
    std::stringstream text;
    text << in.rdbuf();
    if (detail::ClassifyMount(text.str(), resolved, magic, out))
        return true;
    // When errno holds nothing, ENOENT is reported.
    SetLastErrorFromErrno(errno ? errno : ENOENT);
    return false;
}

} // namespace kf
