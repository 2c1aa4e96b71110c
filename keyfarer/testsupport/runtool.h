#pragma once

// Runs one of our programs (kftool, a worker) as a test would from a shell: the arguments
// quoted, standard output collected, and the exit code.

#include <cstdio>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace kf::test {

struct ToolRun
{
    int code = -1;
    std::string out;
};

// What becomes of the program's standard error.
enum class ToolErrors {
    Merged,  // collected with the output
    Dropped, // thrown away
};

inline std::string ShellQuote(const std::string& s)
{
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline ToolRun RunTool(const std::string& program, const std::vector<std::string>& args,
                       ToolErrors errors = ToolErrors::Merged)
{
    std::string command = ShellQuote(program);
    for (const std::string& a : args)
        command += " " + ShellQuote(a);
    command += errors == ToolErrors::Merged ? " 2>&1" : " 2>/dev/null";
    ToolRun r;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p)
        return r;
    char buf[4096];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        r.out.append(buf, n);
    const int status = ::pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

} // namespace kf::test
