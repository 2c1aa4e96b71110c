/*
 * Builds the converter's command line for one file and the path of the text file that a run
 * writes. BuildCommandLine puts ConverterPath in front of BuildArgumentLine. BuildArgumentLine
 * quotes the input through PathArgument and adds the password through PasswordArgument, but only
 * when HasPassword finds more than blanks.
 */
#include "core/commandlinebuilder.h"

#include "core/getfile.h"
#include "platform/commandlinesplitter.h"

namespace pw {

namespace {

// Cuts every leading and trailing character that appears in blanks. For "  ab  " the first index
// is 2 and the last kept index is 3, which gives "ab". Text made only of blanks gives empty text.
std::string TrimSpaces(const std::string& text, const char* blanks = " ")
{
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string PathArgument(const std::string& path)
{
    // For example, "-x.pdf" becomes "./-x.pdf" before it is quoted.
    return AlwaysQuoteArgument(!path.empty() && path.front() == '-' ? "./" + path : path);
}

std::string PasswordArgument(const std::string& password)
{
    const std::string core = TrimSpaces(password, " \t");
    // " secret " has no blank inside its core, so it goes out raw. For "my pass", only the core is
    // quoted, without the outer blanks.
    if (core.find_first_of(" \t\"") == std::string::npos)
        return password; // its surrounding blanks fall away when the line is split
    return AlwaysQuoteArgument(core);
}

} // namespace

std::string ConverterPath(const std::string& programFolder)
{
    return WithTrailingSlash(programFolder) + "data/pdftotext";
}

std::string WithTrailingSlash(const std::string& folder)
{
    if (!folder.empty() && folder.back() == '/')
        return folder;
    return folder + "/";
}

std::string OutputPathFor(const std::string& input, const std::string& outputFolder)
{
    return WithTrailingSlash(outputFolder) + GetBaseName(input) + ".txt";
}

bool HasPassword(const std::string& password)
{
    // The grid's default password is a single space, so it counts as none.
    return !TrimSpaces(password, " \t").empty();
}

std::string BuildCommandLine(const std::string& programFolder, const std::string& input,
                             const ConversionOptions& options)
{
    return ConverterPath(programFolder) + " " + BuildArgumentLine(input, options);
}

std::string BuildArgumentLine(const std::string& input, const ConversionOptions& options)
{
    std::string line = PathArgument(input) + " ";
    line += std::string(kTextToStandardOutput) + " ";
    line += "-f " + options.firstPage + " ";
    // With first page "1", last page "5", no password and page breaks "NO", the line reads INPUT -
    // -f 1 -l 5 -nopgbrk and ends in a space.
    if (options.lastPage != kAllPages)
        line += "-l " + options.lastPage + " ";
    if (HasPassword(options.password)) {
        // The typed password may be the owner's or the user's: the converter tries both.
        const std::string password = PasswordArgument(options.password);
        line += "-opw " + password + " -upw " + password + " ";
    }
    if (options.pageBreaks == "NO")
        line += "-nopgbrk ";
    return line;
}

} // namespace pw
