#pragma once

// A class list imported from a CSV file: one account per row, made as the new-user wizard
// makes one (the default settings of the data folder, the name, full name, an optional
// password, target speed and keyboard layout). Every row is checked whole before its account
// is written, and the file is written in one atomic step, so no account is half-created.

#include "platform/csv.h"

#include <string>
#include <vector>

namespace kf {

struct RosterOutcome
{
    enum Kind { kCreated, kExists, kRefused };
    Kind kind = kRefused;
    std::string name;
    std::string reason; // why a row was refused
};

// The roster's columns: "name" is required, "full_name", "password", "target_speed" and
// "layout" are optional, in any order. False with a description when the header row lacks
// "name" or names a column twice or one not known.
struct RosterColumns
{
    int name = -1, fullName = -1, password = -1, targetSpeed = -1, layout = -1;
};
bool ReadRosterHeader(const CsvRow& header, RosterColumns& columns, std::string& error);

// Creates the accounts of rows (the header already taken off) in dataFolder's "Account",
// from its "DefConfig.ini". One outcome per row, in order. False (last error set) only
// when the default settings cannot be read: then nothing was created.
bool ImportRoster(const std::u16string& dataFolder, const RosterColumns& columns,
                  const std::vector<CsvRow>& rows, std::vector<RosterOutcome>& out);

} // namespace kf
