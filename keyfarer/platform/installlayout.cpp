/*
 * Finds where the program's data lives and layers paths over it. DetectInstallLayout chooses
 * between a portable tree in the program's folder and an installation with read-only shipped data,
 * per-user XDG folders and an administrator folder; UseInstallLayout stores that choice in module
 * state and creates the user folders. InstallFolder detects on first use, and the other queries
 * read the stored layout, so they depend on detection having run. LayerCandidates turns a path
 * inside the shipped tree into the user, administrator and shipped files to try, in that order.
 */
#include "installlayout.h"

#include "lasterror.h"
#include "path.h"
#include "utf.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#ifndef KF_SYSCONFDIR
#define KF_SYSCONFDIR "/etc/keyfarer"
#endif

namespace kf {

namespace {

// Module state for every function here; g_detected tells InstallFolder whether detection has
// already run.
InstallLayout g_layout;
bool g_detected = false;

std::string WithSlash(std::string s)
{
    if (!s.empty() && s.back() != '/')
        s += '/';
    return s;
}

bool IsFolder(const std::string& p)
{
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string Env(const char* name)
{
    const char* v = std::getenv(name);
    // A variable that is set but empty counts as unset.
    return v && *v ? std::string(v) : std::string();
}

// An XDG base folder: the variable when it names an absolute path, else HOME + fallback.
std::string XdgFolder(const char* variable, const char* fallback)
{
    std::string v = Env(variable);
    if (!v.empty() && v[0] == '/')
        return WithSlash(v);
    std::string home = Env("HOME");
    // Without HOME, the XDG fallbacks land under /tmp.
    if (home.empty())
        home = "/tmp";
    return WithSlash(home) + fallback;
}

// "a/b/../c" -> "a/c", so that a program found through a link or "bin/.." compares cleanly.
std::string Normalised(const std::string& path)
{
    char buf[4096];
    // realpath needs the path to exist; otherwise the path is returned as given. The slash added
    // in both cases lets callers append names directly.
    if (::realpath(path.c_str(), buf))
        return WithSlash(buf);
    return WithSlash(path);
}

void MakeFolders(const std::string& path)
{
    std::string at;
    // Creates each ancestor in turn, then the full path, ignoring every mkdir failure, including
    // folders that already exist. The size test skips the root "/".
    for (size_t i = 0; i < path.size(); ++i) {
        at += path[i];
        if (path[i] == '/' && at.size() > 1)
            ::mkdir(at.c_str(), 0700);
    }
    ::mkdir(path.c_str(), 0700);
}

bool StartsWith(const std::string& s, const std::string& prefix)
{
    return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

// The first component of rel, compared without regard to ASCII case, and the rest after it.
bool SplitFirst(const std::string& rel, const char* name, std::string& rest)
{
    // Example: "sysdat/a.ini" against "SysDat" gives true with rest "a.ini"; "SysDatX/a" fails
    // because the character after the name is not '/'.
    const size_t n = std::char_traits<char>::length(name);
    if (rel.size() < n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(rel[i])) != std::tolower(static_cast<unsigned char>(name[i])))
            return false;
    if (rel.size() == n) {
        rest.clear();
        return true;
    }
    if (rel[n] != '/')
        return false;
    rest = rel.substr(n + 1);
    return true;
}

bool SameNoCase(const std::string& a, const char* b)
{
    std::string rest;
    return SplitFirst(a, b, rest) && rest.empty();
}

// "Data/../SysDat/x" -> "SysDat/x"; false when the path climbs above its start.
bool Lexical(const std::string& rel, std::string& out)
{
    // ".." drops the previous part, while empty and "." parts are ignored. "../x" fails because
    // there is nothing to drop. A trailing slash of the input is kept.
    std::vector<std::string> parts;
    size_t i = 0;
    while (i <= rel.size()) {
        size_t j = rel.find('/', i);
        if (j == std::string::npos)
            j = rel.size();
        const std::string part = rel.substr(i, j - i);
        if (part == "..") {
            if (parts.empty())
                return false;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        i = j + 1;
    }
    out.clear();
    for (size_t k = 0; k < parts.size(); ++k)
        out += (k ? "/" : "") + parts[k];
    if (!rel.empty() && rel.back() == '/' && !out.empty())
        out += '/';
    return true;
}

} // namespace

InstallLayout DetectInstallLayout(const std::string& programFolder)
{
    InstallLayout layout;
    const std::string program = WithSlash(programFolder);
    const bool ownTree = IsFolder(program + "SysDat");
    // A SysDat folder in a writable program folder means a portable tree: the function returns
    // before installed is set, so LayerCandidates layers nothing.
    if (ownTree && ::access(program.c_str(), W_OK) == 0) {
        layout.shipped = program; // portable: everything in the program's folder
        return layout;
    }
    // Otherwise shipped data comes from a read-only own tree or from ../share/keyfarer beside the
    // program. With neither, the layout returns as constructed, and InstallFolder then falls back
    // to the program folder.
    if (ownTree)
        layout.shipped = program; // a read-only tree: used as installed data
    else if (IsFolder(program + "../share/keyfarer/SysDat"))
        layout.shipped = Normalised(program + "../share/keyfarer");
    else
        return layout;
    layout.installed = true;
    // KEYFARER_SYSCONFDIR overrides the administrator folder built into the program.
    const std::string admin = Env("KEYFARER_SYSCONFDIR");
    layout.admin = WithSlash(admin.empty() ? std::string(KF_SYSCONFDIR) : admin);
    layout.userData = XdgFolder("XDG_DATA_HOME", ".local/share/") + "keyfarer/";
    layout.userConfig = XdgFolder("XDG_CONFIG_HOME", ".config/") + "keyfarer/";
    return layout;
}

void UseInstallLayout(const InstallLayout& layout)
{
    g_layout = layout;
    g_detected = true;
    // Folders are created only for an installed layout.
    if (!layout.installed)
        return;
    for (const char* sub : {"Account", "TestTexts", "Temp"})
        MakeFolders(layout.userData + sub);
    MakeFolders(layout.userConfig);
}

const InstallLayout& CurrentInstallLayout()
{
    return g_layout;
}

std::u16string InstallFolder()
{
    // Detection runs on the first call. An empty program folder leaves it undone, so a later call
    // tries again.
    if (!g_detected) {
        const std::u16string program = ProgramFolder();
        if (program.empty())
            return {};
        UseInstallLayout(DetectInstallLayout(ToUtf8(program)));
    }
    if (g_layout.shipped.empty()) {
        // No installation data anywhere: the program's folder, whose files will be missing.
        return ProgramFolder();
    }
    return FromUtf8(g_layout.shipped);
}

std::u16string ModuleFolder()
{
    const std::u16string program = ProgramFolder();
    if (program.empty() || !CurrentInstallLayout().installed)
        return program;
    const std::string lib = ToUtf8(program) + "../lib/keyfarer/";
    // Modules come from ../lib/keyfarer beside the program when that folder exists, and from the
    // program's folder otherwise.
    return IsFolder(lib) ? FromUtf8(Normalised(lib)) : program;
}

std::u16string DataFolderOfAccountFolder(std::u16string_view accountFolder)
{
    if (!g_layout.installed)
        return {};
    // Both sides are normalised, so another spelling of the user's Account folder still matches;
    // only that folder maps to the shipped Data folder.
    const std::string real = Normalised(NativePath(accountFolder));
    if (real != Normalised(g_layout.userData + "Account"))
        return {};
    return FromUtf8(g_layout.shipped) + u"Data\\";
}

namespace detail {

int LayerCandidates(const std::string& raw, std::string out[3])
{
    // Paths outside the shipped tree, and every path of a portable layout, get no candidates.
    if (!g_layout.installed || !StartsWith(raw, g_layout.shipped))
        return 0;
    std::string rel;
    if (!Lexical(raw.substr(g_layout.shipped.size()), rel))
        return 0; // leaves the installation: not layered
    std::string rest;
    int n = 0;
    // Example: raw shipped + "Data/Account/DefConfig.ini" gives userData +
    // "Account/DefConfig.ini", then admin + "DefConfig.ini", then raw. Every branch fills three
    // entries, the size of out.
    if (SplitFirst(rel, "SysDat", rest)) {
        // Settings: the user's own copy, then the administrator's file of the same name.
        out[n++] = g_layout.userConfig + rest;
        out[n++] = g_layout.admin + rest;
    } else if (SplitFirst(rel, "Data", rest)) {
        std::string name;
        const bool account = SplitFirst(rest, "Account", name);
        out[n++] = g_layout.userData + rest;
        // The administrator's defaults and privileges stand beside his other settings.
        if (account && (SameNoCase(name, "DefConfig.ini") || SameNoCase(name, "privilege.cfg")))
            out[n++] = g_layout.admin + name;
        else
            out[n++] = g_layout.admin + rel;
    } else {
        out[n++] = g_layout.userData + rel;
        out[n++] = g_layout.admin + rel;
    }
    // The shipped file itself is always the last candidate.
    out[n++] = raw;
    return n;
}

} // namespace detail

} // namespace kf
