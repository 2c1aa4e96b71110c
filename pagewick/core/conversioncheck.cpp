/*
 * Decides whether a file may be handed to the converter and whether a finished conversion counts.
 * For one run, RunGuard keeps the device-and-inode identities of the inputs and the input that
 * claimed each text path, so Check must run for a file before it is converted. JudgeConversion
 * folds three things into one reason: the text-writing problem, the exit status through
 * ExitMeaning, and the line FirstErrorLine picks from standard error.
 */
#include "core/conversioncheck.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace pw {

namespace {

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
    // An empty path is reported as a missing file instead of being passed to stat.
    if (input.empty())
        return ErrorText(ENOENT);
    // stat follows links, so a link to a regular file is accepted, and a dangling link reports the
    // stat error.
    if (::stat(input.c_str(), &st) != 0)
        return ErrorText(errno);
    if (S_ISDIR(st.st_mode))
        return "is a folder, not a PDF file";
    if (!S_ISREG(st.st_mode))
        return std::string("not a regular file (") + SpecialFileKind(st.st_mode) + ")";
    if (::access(input.c_str(), R_OK) != 0)
        return ErrorText(errno);
    return std::string();
}

void RunGuard::AddInput(const std::string& input)
{
    struct stat st;
    // A path that stat cannot reach is not recorded, so it never matches an output later.
    if (!input.empty() && ::stat(input.c_str(), &st) == 0)
        m_inputs.insert({std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)});
}

std::string RunGuard::Check(const std::string& input, const std::string& output)
{
    if (std::string problem = InputProblem(input); !problem.empty())
        return problem;
    // The input is recorded before the output is looked at, so an output path that names the input
    // itself is refused.
    AddInput(input);
    // The text replaces what is at its name, a link included, never what a link leads to:
    // only the name itself can be an input.
    struct stat st;
    if (::lstat(output.c_str(), &st) == 0 &&
        m_inputs.count({std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)}) != 0)
        return "the text file " + output + " would overwrite an input of this run";
    // Without the flag, a later input takes over the claim in m_claimed and writes the same text
    // path.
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
    // A line holding "Error" or "error" ends the scan. Otherwise the first non-blank line is kept.
    // For "  Warning: x\nI/O Error: y" the result is "I/O Error: y".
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
    // A longer line keeps its first 200 bytes and gets "..." appended.
    if (first.size() > kErrorLineLimit)
        first = first.substr(0, kErrorLineLimit) + "...";
    return first;
}

std::string ExitMeaning(const ChildExit& exit)
{
    // A child that did not exit normally is described by its signal. Signal 0 leaves the cause
    // unknown.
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

std::string JudgeConversion(const ConversionResult& result)
{
    if (!result.textProblem.empty())
        return result.textProblem;
    // A signal or a nonzero status makes the reason, followed by the chosen error line after a
    // colon when there is one.
    if (!result.exit.exited || result.exit.code != 0) {
        const std::string line = FirstErrorLine(result.outputs);
        return ExitMeaning(result.exit) + (line.empty() ? std::string() : ": " + line);
    }
    return std::string();
}

} // namespace pw
