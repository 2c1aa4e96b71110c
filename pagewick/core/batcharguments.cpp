/*
 * Parses the arguments after "--batch" into BatchArguments and supplies the batch usage text, both
 * passed through Tr. ParseBatchArguments walks the list once, left to right. Each option either
 * sets a field or takes the next argument as its value, and a wrong one fails with a message in
 * `error`. Anything not shaped like an option becomes a path. `parsed` is reset at the start, so a
 * failed parse can leave values set by the options read before the failure.
 */
#include "core/batcharguments.h"

#include "core/pagenumbers.h"
#include "core/uitext.h"

namespace pw {

const char* BatchUsage()
{
    return Tr("usage: pagewick --batch --output DIR [--first N] [--last N|ALL] [--no-page-breaks]\n"
              "                [--password PW] [--jobs N] PATH...\n"
              "Converts every PATH to text with pdftotext; a folder is searched for PDF files, its\n"
              "subfolders and folder links included (each folder once), each folder in name order.\n"
              "Page numbers go up to 2147483647. The password opens the document as owner or user\n"
              "password. --jobs runs up to N conversions at once (default: one per processor; fewer\n"
              "when the limit on open files allows fewer). Prints 'ok INPUT -> OUTPUT' or\n"
              "'failed INPUT: REASON' per file, in queue order, one line each: a control character or\n"
              "backslash in a name is written as \\n, \\t, \\r, \\xHH or \\\\. A file is never converted\n"
              "over an input of the run, and two inputs with one text file name fail the later one.\n"
              "Each text is written whole under a temporary name and then renamed into place. On a\n"
              "terminal, stderr shows progress.\n"
              "Exit status: 0 when every file was converted, 1 when one failed or none was found,\n"
              "2 for wrong arguments.\n");
}

bool ParseBatchArguments(const std::vector<std::string>& arguments, BatchArguments& parsed,
                         std::string& error)
{
    parsed = BatchArguments();
    bool outputGiven = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        // An empty argument and a lone "-" count as paths, and so does everything after "--". For
        // example, "--output o -- --jobs" queues "--jobs" as a path.
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
            parsed.paths.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Help returns at once without requiring --output or a path, and the later arguments are
        // never looked at, even wrong ones.
        if (arg == "--help" || arg == "-h") {
            parsed.help = true;
            return true;
        }
        if (arg == "--no-page-breaks") {
            parsed.options.pageBreaks = "NO";
            continue;
        }
        const bool takesValue = arg == "--output" || arg == "--first" || arg == "--last" ||
                                arg == "--password" || arg == "--jobs";
        if (!takesValue) {
            error = Fill(Tr("unknown option %1"), {arg});
            return false;
        }
        // A value-taking option given as the last argument fails instead of reading past the end.
        // A following option, as in "--first --last", is taken as the value and then judged as
        // one.
        if (i + 1 >= arguments.size()) {
            error = Fill(Tr("%1 needs a value"), {arg});
            return false;
        }
        const std::string& value = arguments[++i];
        if (arg == "--output") {
            if (value.empty()) {
                error = Tr("--output needs a folder");
                return false;
            }
            parsed.outputFolder = value;
            outputGiven = true;
        } else if (arg == "--first") {
            // Checked before IsDigits, so a value that IsPageNumberTooLarge flags gets
            // PageNumberTooLargeText after an untranslated "--first: " prefix rather than the
            // generic message.
            if (IsPageNumberTooLarge(value)) {
                error = "--first: " + PageNumberTooLargeText(value);
                return false;
            }
            if (!IsDigits(value)) {
                error = Fill(Tr("--first needs a page number, not '%1'"), {value});
                return false;
            }
            parsed.options.firstPage = value;
        } else if (arg == "--last") {
            if (value == "ALL" || value == "all" || value == kAllPages) {
                parsed.options.lastPage = kAllPages;
            } else if (IsPageNumberTooLarge(value)) {
                error = "--last: " + PageNumberTooLargeText(value);
                return false;
            } else if (IsDigits(value)) {
                parsed.options.lastPage = value;
            } else {
                error = Fill(Tr("--last needs a page number or ALL, not '%1'"), {value});
                return false;
            }
        } else if (arg == "--jobs") {
            // Allowing at most four characters keeps std::stoi within int range and caps jobs at
            // 9999, and the last test rules out zero.
            if (!IsDigits(value) || value.size() > 4 || std::stoi(value) < 1) {
                error = Fill(Tr("--jobs needs a number from 1 to 9999, not '%1'"), {value});
                return false;
            }
            parsed.jobs = std::stoi(value);
        } else {
            // Only --password reaches this branch, and its value is stored as given.
            parsed.options.password = value;
        }
    }
    // A missing output folder is reported before missing paths, so when both are absent the
    // message names --output.
    if (!outputGiven) {
        error = Tr("--output DIR is missing");
        return false;
    }
    if (parsed.paths.empty()) {
        error = Tr("no PATH to convert");
        return false;
    }
    return true;
}

} // namespace pw
