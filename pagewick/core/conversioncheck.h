#pragma once

#include "platform/childprocess.h"
#include "platform/filesystem.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

// The rules that keep a run from losing files or passing a failure off as success, shared by
// the window's run and the batch mode:
// - only a regular file is handed to the converter (a named pipe would hang it, a device
//   would feed it forever);
// - a text file never replaces a file that is an input of the same run;
// - in the batch mode, two inputs never write one text file: the later one fails;
// - a conversion counts only when the converter ended with status 0 and every byte of its
//   text reached the disk: the converter writes the text into a pipe and the run writes the
//   file itself (platform/textoutput.h), so that a full disk or a failing write is seen where
//   it happens, and a text cut short never takes the file's name.

namespace pw {

/// Why `input` cannot be converted (it is missing, unreachable or not a regular file), or
/// empty text when it can.
std::string InputProblem(const std::string& input);

/// Guards the text files of one run.
class RunGuard
{
public:
    /// With `refuseSharedOutputs` a text file already written in this run is not written again.
    explicit RunGuard(bool refuseSharedOutputs) : m_refuseShared(refuseSharedOutputs) {}

    /// Remembers `input` as an input of the run (nothing happens for a path that is not there).
    void AddInput(const std::string& input);

    /// Before `input` is converted into `output`: the reason it must not be, or empty text.
    /// When it may, `output` is claimed for `input`.
    std::string Check(const std::string& input, const std::string& output);

private:
    using Identity = std::pair<std::uint64_t, std::uint64_t>;
    bool m_refuseShared;
    std::set<Identity> m_inputs;
    std::map<std::string, std::string> m_claimed;
};

/// What a converter run left behind.
struct ConversionResult
{
    ChildExit exit;
    std::string outputs;     ///< everything it wrote to its standard error
    std::string textProblem; ///< why its text could not be written whole, empty when it could
};

/// The first line of the converter's console output that reports an error (one holding
/// "Error" or "error"), else its first non-blank line; trimmed and cut to 200 bytes.
std::string FirstErrorLine(const std::string& outputs);

/// What the converter's exit status means, without the status itself.
std::string ExitMeaning(const ChildExit& exit);

/// The verdict on one conversion: empty text when its text may be put in place, else the
/// reason it may not. A text that could not be written is the reason first: the converter
/// was stopped for it.
std::string JudgeConversion(const ConversionResult& result);

} // namespace pw
