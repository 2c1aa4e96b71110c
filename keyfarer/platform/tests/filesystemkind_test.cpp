/*
 * Tests mount classification first against a fixed mountinfo table and then against a real
 * temporary folder. Each path is matched to its deepest enclosing mount point, and the reason text
 * names the mount option or file system that makes byte-range locks unreliable.
 */
#include "platform/filesystemkind.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

namespace kf {
namespace {

// Lines follow the kernel's mountinfo layout: after " - " come type, source and super options, and
// a space in a mount point is escaped as \040.
constexpr const char* kMountinfo =
    "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw,errors=remount-ro\n"
    "40 22 0:40 / /srv/nfs rw,relatime shared:20 - nfs4 server:/export rw,vers=4.2,local_lock=none\n"
    "41 22 0:41 / /srv/old rw,relatime - nfs server:/old rw,vers=3,nolock,proto=tcp\n"
    "42 22 0:42 / /srv/pos rw,relatime - nfs server:/pos rw,vers=3,local_lock=posix\n"
    "43 22 0:43 / /srv/smb rw - cifs //s/share rw,vers=3.0,nobrl,cache=strict\n"
    "44 22 0:44 / /srv/smb2 rw - cifs //s/share2 rw,vers=3.0,cache=strict\n"
    "45 22 0:45 / /home/pupil/class\\040room rw,nosuid,nodev - fuse.sshfs teacher@host:/c rw,user_id=1000\n"
    "46 22 8:17 / /media/usb rw - fuseblk /dev/sdb1 rw,user_id=0\n"
    "47 40 0:47 / /srv/nfs/inner rw - ext4 /dev/sdc1 rw\n";

TEST(FileSystemKind, TellsWhereByteRangeLocksMayDoNothing)
{
    struct Case
    {
        const char* path;
        const char* type;
        const char* mountPoint;
        bool network;
        bool unreliable;
        const char* reason;
    };
    // nfs4 and cifs without the listed options count as reliable; nolock, local_lock=posix, nobrl
    // and every FUSE type do not. /srv/nfsother shares a prefix with /srv/nfs but is not inside
    // it, so it falls to the root mount.
    const Case cases[] = {
        {"/home/x", "ext4", "/", false, false, ""},
        {"/srv/nfs/Account", "nfs4", "/srv/nfs", true, false, ""},
        {"/srv/nfsother", "ext4", "/", false, false, ""},
        {"/srv/old/a", "nfs", "/srv/old", true, true, "NFS mounted nolock"},
        {"/srv/pos", "nfs", "/srv/pos", true, true, "NFS mounted local_lock=posix"},
        {"/srv/smb/x", "cifs", "/srv/smb", true, true, "CIFS mounted nobrl"},
        {"/srv/smb2/x", "cifs", "/srv/smb2", true, false, ""},
        {"/home/pupil/class room/Account", "fuse.sshfs", "/home/pupil/class room", true, true,
         "FUSE (fuse.sshfs)"},
        {"/media/usb/k", "fuseblk", "/media/usb", false, true, "FUSE (fuseblk)"},
        {"/srv/nfs/inner/Account", "ext4", "/srv/nfs/inner", false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        FileSystemKind k;
        // With 0 as the statfs argument, every result in this loop comes from the table.
        ASSERT_TRUE(detail::ClassifyMount(kMountinfo, c.path, 0, k));
        EXPECT_EQ(k.type, c.type);
        EXPECT_EQ(k.mountPoint, c.mountPoint);
        EXPECT_EQ(k.network, c.network);
        EXPECT_EQ(k.locksUnreliable, c.unreliable);
        EXPECT_EQ(k.reason, c.reason);
    }
    // Without a mount table statfs alone still recognises FUSE.
    FileSystemKind k;
    // An empty table with 0 leaves nothing to classify, so the call returns false.
    EXPECT_FALSE(detail::ClassifyMount("", "/x", 0, k));
    ASSERT_TRUE(detail::ClassifyMount("garbage line\n", "/x", 0x65735546, k));
    EXPECT_TRUE(k.locksUnreliable);
}

TEST(FileSystemKind, DescribesARealFolder)
{
    test::TempDir dir;
    FileSystemKind k;
    ASSERT_TRUE(DescribeFileSystem(dir.path().string(), k));
    EXPECT_FALSE(k.type.empty());
    // canonical resolves symbolic links in the temporary path, so the prefix test runs against the
    // path the mount table would list.
    const std::string real = std::filesystem::canonical(dir.path()).string();
    EXPECT_EQ(real.compare(0, k.mountPoint.size(), k.mountPoint), 0);
}

} // namespace
} // namespace kf
