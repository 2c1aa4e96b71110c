#include "core/conversioncheck.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace pw {

namespace {

// Below this much free room a converter may have met the full disk on its last write (its
// writes go through a buffer of a few kilobytes).
constexpr unsigned long long kFullBelowBytes = 64 * 1024;
constexpr std::size_t kErrorLineLimit = 200;

std::string Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return std::string();
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

} // namespace

std::string InputProblem(const std::string& input)
{
    struct stat st;
    if (input.empty())
        return ErrorText(ENOENT);
    if (::stat(input.c_str(), &st) != 0)
        return ErrorText(errno);
    if (S_ISDIR(st.st_mode))
        return "is a folder, not a PDF file";
    if (!S_ISREG(st.st_mode)) {
        const char* kind = S_ISFIFO(st.st_mode)   ? "a named pipe"
                           : S_ISCHR(st.st_mode)  ? "a character device"
                           : S_ISBLK(st.st_mode)  ? "a block device"
                           : S_ISSOCK(st.st_mode) ? "a socket"
                                                  : "a special file";
        return std::string("not a regular file (") + kind + ")";
    }
    if (::access(input.c_str(), R_OK) != 0)
        return ErrorText(errno);
    return std::string();
}

void RunGuard::AddInput(const std::string& input)
{
    struct stat st;
    if (!input.empty() && ::stat(input.c_str(), &st) == 0)
        m_inputs.insert({std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)});
}

std::string RunGuard::Check(const std::string& input, const std::string& output)
{
    if (std::string problem = InputProblem(input); !problem.empty())
        return problem;
    AddInput(input);
    struct stat st;
    if (::stat(output.c_str(), &st) == 0 &&
        m_inputs.count({std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)}) != 0)
        return "the text file " + output + " would overwrite an input of this run";
    if (m_refuseShared) {
        const auto claimed = m_claimed.find(output);
        if (claimed != m_claimed.end() && claimed->second != input)
            return "the text file " + output + " belongs to " + claimed->second +
                   ", queued earlier in this run";
        if (claimed != m_claimed.end())
            return "the text file " + output + " belongs to the same file queued earlier in this run";
    }
    m_claimed[output] = input;
    return std::string();
}

std::string FirstErrorLine(const std::string& outputs)
{
    std::string first;
    std::size_t start = 0;
    while (start < outputs.size()) {
        std::size_t end = outputs.find('\n', start);
        if (end == std::string::npos)
            end = outputs.size();
        const std::string line = Trim(std::string_view(outputs).substr(start, end - start));
        start = end + 1;
        if (line.empty())
            continue;
        if (line.find("Error") != std::string::npos || line.find("error") != std::string::npos) {
            first = line;
            break;
        }
        if (first.empty())
            first = line;
    }
    if (first.size() > kErrorLineLimit)
        first = first.substr(0, kErrorLineLimit) + "...";
    return first;
}

std::string ExitMeaning(const ChildExit& exit)
{
    if (!exit.exited) {
        if (exit.signal == 0)
            return "pdftotext ended, how is not known";
        const char* name = ::strsignal(exit.signal);
        return "pdftotext was stopped by signal " + std::to_string(exit.signal) +
               (name ? std::string(" (") + name + ")" : std::string());
    }
    const std::string status = " (exit status " + std::to_string(exit.code) + ")";
    switch (exit.code) {
    case 0: return "pdftotext reported no error" + status;
    case 1: return "pdftotext could not open the PDF file" + status;
    case 2: return "pdftotext could not open the text file" + status;
    case 3: return "the PDF file does not allow copying its text" + status;
    default: return "pdftotext failed" + status;
    }
}

std::string JudgeConversion(const std::string& output, const ConversionResult& result)
{
    const std::string line = FirstErrorLine(result.outputs);
    const std::string said = line.empty() ? std::string() : ": " + line;
    if (!result.exit.exited || result.exit.code != 0)
        return ExitMeaning(result.exit) + said;
    if (!result.after.exists || result.after == result.before)
        return "pdftotext made no text file " + output + said;
    if (result.diskFull)
        return "the disk is full: the text file " + output + " may be cut short";
    return std::string();
}

bool DiskFull(const std::string& folder)
{
    struct statvfs vfs;
    if (folder.empty() || ::statvfs(folder.c_str(), &vfs) != 0 || vfs.f_blocks == 0)
        return false;
    // The converter runs as this user: the root user may use the blocks kept in reserve.
    const unsigned long long blocks = ::geteuid() == 0 ? vfs.f_bfree : vfs.f_bavail;
    return blocks * vfs.f_frsize < kFullBelowBytes;
}

} // namespace pw
