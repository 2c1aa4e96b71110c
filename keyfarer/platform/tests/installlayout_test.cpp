#include "platform/installlayout.h"

#include "platform/accountlock.h"
#include "platform/classroomfolder.h"
#include "platform/filehandle.h"
#include "platform/lasterror.h"
#include "platform/path.h"
#include "platform/utf.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

namespace kf {
namespace {

using test::TempDir;

std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// An installed tree in a temporary folder: PREFIX/bin, PREFIX/share/keyfarer with shipped
// files, an administrator's folder and a user's home; the layering is switched off again at
// the end so that no other test sees it.
class InstalledTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir.Write("usr/share/keyfarer/SysDat/StringRes.txt", "shipped strings");
        dir.Write("usr/share/keyfarer/SysDat/Keyfarer.ini", "[Login]\r\nLastUserID=shipped\r\n");
        dir.Write("usr/share/keyfarer/Data/Account/DefConfig.ini", "shipped defaults");
        dir.Write("usr/share/keyfarer/Data/Account/privilege.cfg", "shipped privileges");
        dir.Write("usr/share/keyfarer/Data/TestTexts/Letters/Shipped.txt", "a");
        dir.Write("usr/share/keyfarer/Data/TestTexts/Letters/Both.txt", "shipped");
        dir.Write("usr/bin/.keep", "");
        Setenv("HOME", dir.Native("home"));
        ::unsetenv("XDG_DATA_HOME");
        Setenv("XDG_CONFIG_HOME", dir.Native("cfg"));
        Setenv("KEYFARER_SYSCONFDIR", dir.Native("etc/keyfarer"));
        layout = DetectInstallLayout(dir.Native("usr/bin") + "/");
        UseInstallLayout(layout);
        root = FromUtf8(layout.shipped);
    }
    void TearDown() override
    {
        UseInstallLayout(InstallLayout{});
        for (const auto& [name, value] : saved)
            value.empty() ? ::unsetenv(name.c_str()) : ::setenv(name.c_str(), value.c_str(), 1);
    }
    void Setenv(const std::string& name, const std::string& value)
    {
        const char* old = std::getenv(name.c_str());
        saved.emplace_back(name, old ? old : "");
        ::setenv(name.c_str(), value.c_str(), 1);
    }

    TempDir dir;
    InstallLayout layout;
    std::u16string root;
    std::vector<std::pair<std::string, std::string>> saved;
};

TEST_F(InstalledTree, FindsTheFoldersOfAnInstalledProgram)
{
    EXPECT_TRUE(layout.installed);
    EXPECT_EQ(layout.shipped, std::filesystem::canonical(dir.Native("usr/share/keyfarer")).string() + "/");
    EXPECT_EQ(layout.userData, dir.Native("home") + "/.local/share/keyfarer/");
    EXPECT_EQ(layout.userConfig, dir.Native("cfg") + "/keyfarer/");
    EXPECT_EQ(layout.admin, dir.Native("etc/keyfarer") + "/");
    // The user's folders exist from the start.
    EXPECT_TRUE(std::filesystem::is_directory(layout.userData + "Account"));
    EXPECT_TRUE(std::filesystem::is_directory(layout.userConfig));
}

TEST_F(InstalledTree, ReadsTheUpperLayerFirstAndWritesOnlyTheUsers)
{
    // Shipped files are read where nothing covers them.
    Bytes data;
    ASSERT_TRUE(ReadWholeFile(root + u"SysDat\\StringRes.txt", data));
    EXPECT_EQ(std::string(data.begin(), data.end()), "shipped strings");

    // The administrator's defaults and privileges stand flat in his folder.
    dir.Write("etc/keyfarer/DefConfig.ini", "admin defaults");
    ASSERT_TRUE(ReadWholeFile(root + u"data\\account\\defconfig.ini", data));
    EXPECT_EQ(std::string(data.begin(), data.end()), "admin defaults");

    // A new account is written to the user's data folder, never below the prefix.
    const std::string before = Slurp(dir.Native("usr/share/keyfarer/SysDat/Keyfarer.ini"));
    ASSERT_TRUE(WriteFileAtomic(root + u"Data\\Account\\pupil.dat", ByteSpan(data)));
    EXPECT_TRUE(std::filesystem::exists(layout.userData + "Account/pupil.dat"));
    // Messages name the file where the user finds it.
    EXPECT_EQ(DisplayPath(root + u"Data\\Account\\pupil.dat"), FromUtf8(layout.userData + "Account/pupil.dat"));
    EXPECT_FALSE(std::filesystem::exists(dir.Native("usr/share/keyfarer/Data/Account/pupil.dat")));

    // A settings file changed in place becomes the user's own copy; the shipped one stays.
    FileHandle ini;
    ASSERT_TRUE(ini.Open(root + u"SysDat\\Keyfarer.ini", FileAccess::ReadWrite));
    ini.Close();
    EXPECT_EQ(Slurp(layout.userConfig + "Keyfarer.ini"), before);
    ASSERT_TRUE(WriteFileAtomic(root + u"SysDat\\Keyfarer.ini", ByteSpan(data)));
    EXPECT_EQ(Slurp(dir.Native("usr/share/keyfarer/SysDat/Keyfarer.ini")), before);
    ASSERT_TRUE(ReadWholeFile(root + u"SysDat\\Keyfarer.ini", data));
    EXPECT_EQ(std::string(data.begin(), data.end()), "admin defaults");

    // Removing reaches only the user's layer: the shipped file shows again.
    EXPECT_TRUE(RemoveFile(root + u"SysDat\\Keyfarer.ini"));
    EXPECT_EQ(Slurp(dir.Native("usr/share/keyfarer/SysDat/Keyfarer.ini")), before);
    EXPECT_TRUE(FileExists(root + u"SysDat\\Keyfarer.ini"));
}

TEST_F(InstalledTree, AClassroomFolderHoldsTheAccounts)
{
    dir.Write("etc/keyfarer/Keyfarer.ini",
              "[Classroom]\r\nDataFolder=" + dir.Native("class") + "\r\nLockTimeout=90\r\n");
    dir.Write("class/ada.dat", "shared");
    dir.Write("home/.local/share/keyfarer/Account/ada.dat", "private");
    dir.Write("etc/keyfarer/DefConfig.ini", "admin defaults");
    // A user's own settings file cannot move the accounts.
    dir.Write("cfg/keyfarer/Keyfarer.ini", "[Classroom]\r\nDataFolder=/nowhere\r\n");
    layout = DetectInstallLayout(dir.Native("usr/bin") + "/");
    EXPECT_EQ(layout.classData, dir.Native("class") + "/");
    EXPECT_EQ(layout.lockTimeout, 90);
    UseInstallLayout(layout);

    Bytes data;
    ASSERT_TRUE(ReadWholeFile(root + u"Data\\Account\\ada.dat", data));
    EXPECT_EQ(std::string(data.begin(), data.end()), "shared");
    ASSERT_TRUE(ReadWholeFile(root + u"Data\\Account\\DefConfig.ini", data));
    EXPECT_EQ(std::string(data.begin(), data.end()), "admin defaults");
    ASSERT_TRUE(WriteFileAtomic(root + u"Data\\Account\\bob.dat", ByteSpan(data)));
    EXPECT_TRUE(std::filesystem::exists(dir.Native("class/bob.dat")));
    EXPECT_FALSE(std::filesystem::exists(layout.userData + "Account/bob.dat"));
    EXPECT_EQ(DataFolderOfAccountFolder(FromUtf8(dir.Native("class") + "/")), root + u"Data\\");
    std::vector<DirEntry> entries;
    ASSERT_TRUE(ListDirectory(root + u"Data\\Account\\", entries));
    std::vector<std::u16string> names;
    for (const auto& e : entries)
        names.push_back(e.name);
    EXPECT_NE(std::find(names.begin(), names.end(), u"bob.dat"), names.end());
    EXPECT_EQ(AccountLock::StaleSeconds(), 90);
    AccountLock::SetTimes(30, 180);
}

// A classroom folder that is not there (its share's mount point left bare on the local disk)
// takes no write: nothing is made under it or in place of it, and every write says why.
TEST_F(InstalledTree, AClassroomFolderThatIsNotThereIsNeverMade)
{
    dir.Write("mnt/.keep", ""); // the bare mount point
    dir.Write("etc/keyfarer/Keyfarer.ini",
              "[Classroom]\r\nDataFolder=" + dir.Native("mnt/class") + "\r\n");
    layout = DetectInstallLayout(dir.Native("usr/bin") + "/");
    UseInstallLayout(layout);
    const ClassroomFolderState state = CheckClassroomFolder();
    EXPECT_FALSE(state.Available());
    EXPECT_TRUE(state.missing);
    EXPECT_EQ(state.Text(), "the classroom folder " + dir.Native("mnt/class") + "/ does not exist");

    const std::u16string account = root + u"Data\\Account\\";
    const Bytes data{'x'};
    struct Case
    {
        const char* what;
        std::function<bool()> write;
    };
    const Case cases[] = {
        {"a folder", [&] { return CreateFolders(account + u"Backup\\"); }},
        {"a file replaced", [&] { return WriteFileAtomic(account + u"ada.dat", data); }},
        {"a new file", [&] { return CreateNewFile(account + u"ada.dat", data); }},
        {"a file opened for writing", [&] {
             FileHandle f;
             return f.Open(account + u"ada.dat", FileAccess::ReadWrite, FileShare::DenyWriters,
                           FileDisposition::OpenAlways);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetLastError(err::Success);
        EXPECT_FALSE(c.write());
        EXPECT_EQ(GetLastError(), err::NotReady);
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path() / "mnt"),
                            std::filesystem::directory_iterator()),
              1)
        << "something was made under the bare mount point";
    // The user's own account folder is not a way round either.
    EXPECT_FALSE(std::filesystem::exists(layout.userData + "Account/ada.dat"));

    // Once the folder is there, the accounts go to it.
    std::filesystem::create_directories(dir.path() / "mnt/class");
    EXPECT_TRUE(CheckClassroomFolder().Available());
    ASSERT_TRUE(WriteFileAtomic(account + u"ada.dat", data));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "mnt/class/ada.dat"));
}

TEST(InstallLayout, AShareNotMountedIsFoundFromTheMountTables)
{
    const std::string fstab = "# <file system> <mount point> <type> <options> <dump> <pass>\n"
                              "UUID=1234 / ext4 errors=remount-ro 0 1\n"
                              "UUID=5678 none swap sw 0 0\n"
                              "server:/export/class /mnt/class nfs rw,nolock 0 0\n"
                              "\tuser@server:/home  /mnt/class/deep  fuse.sshfs  noauto 0 0\n"
                              "server:/room /srv/class\\040room/ nfs defaults 0 0\n"
                              "#server:/old /mnt/old nfs defaults 0 0\n";
    const std::string root = "22 1 8:1 / / rw,relatime - ext4 /dev/sda1 rw\n";
    const std::string classMounted =
        root + "40 22 0:50 / /mnt/class rw,relatime - nfs server:/export/class rw\n";
    const std::string roomMounted =
        root + "41 22 0:51 / /srv/class\\040room rw - nfs server:/room rw\n";
    struct Case
    {
        const char* path;
        const std::string& mountinfo;
        const char* share;
    };
    const Case cases[] = {
        {"/mnt/class/keyfarer/", root, "/mnt/class"},
        {"/mnt/class", root, "/mnt/class"},
        {"/mnt/class/keyfarer/", classMounted, ""},
        {"/mnt/classroom/keyfarer/", root, ""},           // another folder beside the share
        {"/home/pupil/keyfarer/", root, ""},              // on the root file system
        {"/mnt/old/keyfarer/", root, ""},                 // a line that is a comment
        {"/mnt/class/deep/keyfarer/", classMounted, "/mnt/class/deep"}, // the nearest share
        {"/srv/class room/k/", root, "/srv/class room"},  // escaped spaces
        {"/srv/class room/k/", roomMounted, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(detail::UnmountedShareOf(fstab, c.mountinfo, c.path), c.share) << c.path;
    EXPECT_EQ(detail::UnmountedShareOf("", root, "/mnt/class/k/"), "");
}

TEST_F(InstalledTree, ListsWhatEveryLayerHolds)
{
    dir.Write("home/.local/share/keyfarer/TestTexts/Letters/Mine.txt", "m");
    dir.Write("home/.local/share/keyfarer/TestTexts/Letters/both.TXT", "user");
    dir.Write("etc/keyfarer/Data/TestTexts/Letters/School.txt", "s");
    std::vector<DirEntry> entries;
    ASSERT_TRUE(ListDirectory(root + u"Data\\TestTexts\\Letters\\", entries));
    std::vector<std::u16string> names;
    for (const auto& e : entries)
        names.push_back(e.name);
    // One entry per name ignoring case, the user's winning.
    EXPECT_EQ(names, (std::vector<std::u16string>{u"both.TXT", u"Mine.txt", u"School.txt", u"Shipped.txt"}));
    Bytes data;
    ASSERT_TRUE(ReadWholeFile(root + u"Data\\TestTexts\\Letters\\Both.txt", data));
    EXPECT_EQ(std::string(data.begin(), data.end()), "user");
    EXPECT_FALSE(ListDirectory(root + u"Data\\Nowhere\\", entries));
}

TEST(InstallLayout, PortableAndMissingTrees)
{
    TempDir dir;
    // A writable tree with SysDat beside the program stays portable.
    dir.Write("tree/SysDat/StringRes.txt", "x");
    const InstallLayout portable = DetectInstallLayout(dir.Native("tree") + "/");
    EXPECT_FALSE(portable.installed);
    EXPECT_EQ(portable.shipped, dir.Native("tree") + "/");
    // No installation data anywhere.
    dir.Write("lonely/.keep", "");
    EXPECT_TRUE(DetectInstallLayout(dir.Native("lonely") + "/").shipped.empty());

    // Layering off: paths resolve as they always did.
    UseInstallLayout(portable);
    EXPECT_EQ(NativePathForWrite(FromUtf8(dir.Native("tree")) + u"\\sysdat\\new.ini"),
              dir.Native("tree") + "/SysDat/new.ini");
    UseInstallLayout(InstallLayout{});
}

} // namespace
} // namespace kf
