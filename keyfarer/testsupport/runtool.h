#pragma once

// Runs one of our programs (kftool, a worker) as a test would from a shell: the arguments
// quoted, standard output collected, and the exit code.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace kf::test {

struct ToolRun
{
    int code = -1;
    std::string out;
    std::string err; // standard error, with ToolErrors::Apart
};

// What becomes of the program's standard error.
enum class ToolErrors {
    Merged,  // collected with the output
    Dropped, // thrown away
    Apart,   // collected on its own, in ToolRun::err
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
    // Appended piece by piece: a literal joined to a temporary string first makes GCC 12 see a
    // memcpy that overlaps (a false -Wrestrict).
    std::string command = ShellQuote(program);
    for (const std::string& a : args) {
        command += ' ';
        command += ShellQuote(a);
    }
    // Standard error kept apart goes through a file of its own, read back once the program ends.
    std::string errFile;
    if (errors == ToolErrors::Apart) {
        char name[] = "/tmp/kf-tool-stderr-XXXXXX";
        const int fd = ::mkstemp(name);
        if (fd < 0)
            return {};
        ::close(fd);
        errFile = name;
        command += " 2>";
        command += ShellQuote(errFile);
    } else {
        command += errors == ToolErrors::Merged ? " 2>&1" : " 2>/dev/null";
    }
    ToolRun r;
    char buf[4096];
    size_t n = 0;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
            r.out.append(buf, n);
        const int status = ::pclose(p);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    if (!errFile.empty()) {
        if (FILE* e = std::fopen(errFile.c_str(), "rb")) {
            while ((n = std::fread(buf, 1, sizeof buf, e)) > 0)
                r.err.append(buf, n);
            std::fclose(e);
        }
        std::remove(errFile.c_str());
    }
    return r;
}

} // namespace kf::test
