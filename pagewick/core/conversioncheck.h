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
// - a conversion counts only when the converter ended with status 0, wrote the text file
//   during this run, and the disk did not run full under it.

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
    std::string outputs;   ///< everything it wrote to its standard output and error
    FileStamp before;      ///< the text file before the run
    FileStamp after;       ///< and after it
    bool diskFull = false; ///< the disk of the output folder had no room left after the run
};

/// The first line of the converter's console output that reports an error (one holding
/// "Error" or "error"), else its first non-blank line; trimmed and cut to 200 bytes.
std::string FirstErrorLine(const std::string& outputs);

/// What the converter's exit status means, without the status itself.
std::string ExitMeaning(const ChildExit& exit);

/// The verdict on one conversion into `output`: empty text when the text file was made whole,
/// else the reason it was not.
std::string JudgeConversion(const std::string& output, const ConversionResult& result);

/// True when the disk holding `folder` has (next to) no room left for a text file: a
/// converter that met a full disk ends as if all went well, with its text cut short.
bool DiskFull(const std::string& folder);

} // namespace pw
