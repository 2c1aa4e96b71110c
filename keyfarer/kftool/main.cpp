// kftool: runs one subcommand of the registry (see toolcommand.h).
#include "toolcommand.h"

#include "platform/codepage.h"
#include "platform/installlayout.h"
#include "platform/path.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool IsHelpWord(const std::string& word)
{
    return word == "--help" || word == "-h" || word == "help";
}

// The commands whose name is group or starts with group and a blank; all of them for "".
void PrintHelp(FILE* out, const std::string& group = {})
{
    std::vector<kf::tool::Command> commands = kf::tool::Commands();
    std::sort(commands.begin(), commands.end(),
              [](const auto& a, const auto& b) { return std::strcmp(a.name, b.name) < 0; });
    std::fprintf(out, "usage: kftool %s%sCOMMAND [ARGS]\n\ncommands:\n", group.c_str(),
                 group.empty() ? "" : " ");
    for (const auto& c : commands) {
        const std::string name = c.name;
        if (group.empty() || name == group || name.rfind(group + " ", 0) == 0)
            std::fprintf(out, "  kftool %s %s\n", c.name, c.usage);
    }
}

bool IsGroup(const std::string& word)
{
    for (const auto& c : kf::tool::Commands())
        if (std::string(c.name).rfind(word + " ", 0) == 0)
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> words(argv + 1, argv + argc);
    // Run from an installation tree, kftool reads 8-bit texts in that installation's code page.
    kf::LoadAnsiCodePageSetting(kf::InstallFolder() + u"SysDat\\Platform.ini");
    if (words.empty() || words[0] == "help" || words[0] == "--help" || words[0] == "-h") {
        PrintHelp(words.empty() ? stderr : stdout);
        return words.empty() ? 64 : 0;
    }
    // Two-word commands ("ini read", "user dump") win over one-word ones.
    const kf::tool::Command* found = nullptr;
    size_t used = 0;
    for (const auto& c : kf::tool::Commands()) {
        std::string name = c.name;
        if (words.size() >= 2 && name == words[0] + " " + words[1]) {
            found = &c;
            used = 2;
            break;
        }
        if (name == words[0] && used < 1) {
            found = &c;
            used = 1;
        }
    }
    if (!found) {
        // A group word ("user", "options") alone or with --help lists its subcommands.
        if (IsGroup(words[0])) {
            if (words.size() >= 2 && IsHelpWord(words[1])) {
                PrintHelp(stdout, words[0]);
                return 0;
            }
            if (words.size() >= 2)
                std::fprintf(stderr, "kftool: unknown command \"%s %s\"\n", words[0].c_str(),
                             words[1].c_str());
            PrintHelp(stderr, words[0]);
            return 64;
        }
        std::fprintf(stderr, "kftool: unknown command \"%s\"\n", words[0].c_str());
        PrintHelp(stderr);
        return 64;
    }
    // Every subcommand answers --help (or -h) with its synopsis, and does nothing else.
    for (size_t i = used; i < words.size(); ++i)
        if (words[i] == "--help" || words[i] == "-h") {
            std::printf("usage: kftool %s %s\n", found->name, found->usage);
            return 0;
        }
    kf::tool::Args args(std::vector<std::string>(words.begin() + static_cast<std::ptrdiff_t>(used), words.end()));
    return found->run(args);
}
