#pragma once

// The printed reports made from a data folder without a display (kftool report): each reads
// what it needs through the data supplier, lays the report out on A4 with the default margins
// (the rank list turns it to landscape), as without a printer, and writes it as a PDF, one
// page per report page. Qt's GUI module must be running (the offscreen platform will do).
//
// Each returns the exit code: 0 written, tool::kNothing when there is nothing to report (the
// reason on stderr), tool::kBadFile for a bad template or file (the message names the
// interface text key, "IDS_ERR_LOADREPORTTEMPL" ...), 64 for an unusable --type. Each
// report speaks the language UseReportLanguage chose.

#include "reports/tooldatafolder.h"
#include "users/userprofile.h"

#include <optional>
#include <string>

namespace kf {

struct FolderReportJob
{
    std::string dataFolder;
    std::string user; // empty for the class
    int type = 30;
    bool typeGiven = false;
    int record = -1; // the diploma's record counted from 0, the oldest; -1 the newest
    std::optional<std::string> templateFile; // instead of the shipped template
    std::string pdf;

    tool::DataFolderReader reader;
    CUserProfile profile; // the user's, once opened
    std::u16string language = u"en"; // the interface language the report is printed in
};

// Prints the report in the language the profile chose, or for "system default" the locale's:
// its texts, its template where one is shipped ("printtempl_class_de.txt"), its numbers and
// dates. Called once the user's profile (or, for the class, the defaults) is read.
void UseReportLanguage(FolderReportJob& job);

// The diploma of the user's record (a result that earns none is nothing to report).
int DiplomaFromFolder(FolderReportJob& job);
// The history list and the rank list of the type.
int HistoryFromFolder(FolderReportJob& job);
int RankFromFolder(FolderReportJob& job);
// The trend line of the user's results of types 30, 36 and 99.
int TrendLineFromFolder(FolderReportJob& job);
// Every pupil of the folder, results of the type when given, else all; with the unit and
// error factor of the default settings.
int ClassFromFolder(FolderReportJob& job);

} // namespace kf
