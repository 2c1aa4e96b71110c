/*
 * Turns the rows of a class roster into new local user accounts. ReadRosterHeader maps the
 * header's column names to indices, and ImportRoster then builds each account from DefConfig.ini's
 * defaults plus that row's values. Each row gets one RosterOutcome: created, already existing, or
 * a reason for refusal. A failed row does not stop the rows after it.
 */
#include "classroster.h"

#include "accountname.h"
#include "localuserstore.h"

#include "content/locallayouts.h"
#include "platform/clock.h"
#include "platform/lasterror.h"
#include "platform/path.h"
#include "platform/utf.h"
#include "defaultprofile.h"

#include <set>

namespace kf {

namespace {

std::string Column(const CsvRow& row, int index)
{
    // A missing column, index negative or past the row's end, reads as empty, so optional columns
    // need no separate checks.
    if (index < 0 || static_cast<size_t>(index) >= row.size())
        return {};
    return ToUtf8(TrimBlanks(FromUtf8(row[static_cast<size_t>(index)])));
}

std::u16string LowerAscii(std::u16string s)
{
    for (char16_t& c : s)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    return s;
}

// The layouts' names as the wizard lists them, in lower case for the comparison.
std::set<std::u16string> LayoutNames(const std::u16string& dataFolder)
{
    std::set<std::u16string> names;
    Bytes reply;
    if (!LocalListKeyboardLayouts(dataFolder, reply))
        return names;
    // The reply is a run of fixed-size items, and a trailing partial item is ignored. A failed
    // listing gives an empty set, which refuses every row that names a layout.
    for (size_t at = 0; at + LayoutListItem::kSize <= reply.size(); at += LayoutListItem::kSize) {
        LayoutListItem item;
        item.Assign(ByteSpan(reply).subspan(at, LayoutListItem::kSize));
        names.insert(LowerAscii(item.DisplayName()));
    }
    return names;
}

// Fills the profile from one row; an empty text or the reason the row is refused.
std::string ApplyRow(const RosterColumns& c, const CsvRow& row, const std::u16string& name,
                     const std::set<std::u16string>& layouts, CUserProfile& p)
{
    const std::u16string fullName = FromUtf8(Column(row, c.fullName));
    if (fullName.size() > kMaxAccountNameLength)
        return "the full name is longer than 31 characters";
    const std::u16string password = FromUtf8(Column(row, c.password));
    if (password.size() > CUserProfile::kPasswordUnits - 1)
        return "the password is longer than 15 characters";
    p.SetAccountName(name);
    // An empty full name falls back to the account name.
    p.SetFullName(fullName.empty() ? name : fullName);
    p.SetPassword(password);
    if (const std::string speed = Column(row, c.targetSpeed); !speed.empty()) {
        // Words per minute, as the wizard's own value: 6 to 299.
        uint32_t wpm = 0;
        // At most three digits, so "0300" and "+40" are refused before stoul runs. A speed of 40
        // sets the full mark to 200 and the pass mark to 120.
        bool digits = !speed.empty() && speed.size() <= 3;
        for (char ch : speed)
            digits = digits && ch >= '0' && ch <= '9';
        if (digits)
            wpm = static_cast<uint32_t>(std::stoul(speed));
        if (!digits || wpm < 6 || wpm > 299)
            return "the target speed must be 6 to 299 words per minute";
        p.SetSingleFullmark(wpm * 5);
        p.SetSinglePass(wpm * 3);
    }
    if (const std::u16string layout = FromUtf8(Column(row, c.layout)); !layout.empty()) {
        // The layout matches ignoring ASCII case but is stored as written in the row.
        if (!layouts.count(LowerAscii(layout)))
            return "no keyboard layout \"" + ToUtf8(layout) + "\"";
        p.SetKeyboardLayoutFile(layout);
    }
    p.SetAccountCreated(static_cast<uint32_t>(SecondsSince1970()));
    return {};
}

} // namespace

bool ReadRosterHeader(const CsvRow& header, RosterColumns& c, std::string& error)
{
    // The checks below treat a negative index as a column not yet seen.
    c = RosterColumns();
    for (size_t i = 0; i < header.size(); ++i) {
        const std::string word = ToUtf8(LowerAscii(std::u16string(TrimBlanks(FromUtf8(header[i])))));
        // Header words are trimmed and lowered, so " Full_Name " matches.
        int* slot = word == "name"           ? &c.name
                    : word == "full_name"    ? &c.fullName
                    : word == "password"     ? &c.password
                    : word == "target_speed" ? &c.targetSpeed
                    : word == "layout"       ? &c.layout
                                             : nullptr;
        if (!slot) {
            error = "unknown column \"" + header[i] + "\"";
            return false;
        }
        if (*slot >= 0) {
            error = "the column \"" + word + "\" appears twice";
            return false;
        }
        *slot = static_cast<int>(i);
    }
    if (c.name < 0) {
        error = "the header row has no column \"name\"";
        return false;
    }
    return true;
}

bool ImportRoster(const std::u16string& dataFolder, const RosterColumns& columns,
                  const std::vector<CsvRow>& rows, std::vector<RosterOutcome>& out)
{
    out.clear();
    LocalUserStore store(dataFolder);
    CUserProfile defaults;
    // Without the defaults nothing is imported and no outcomes are given.
    if (!LoadDefaultProfile(store.AccountFolder() + u"DefConfig.ini", defaults))
        return false;
    const std::set<std::u16string> layouts = LayoutNames(store.DataFolder());
    std::set<std::u16string> seen;
    for (const CsvRow& row : rows) {
        RosterOutcome o;
        o.name = Column(row, columns.name);
        const std::u16string name = FromUtf8(o.name);
        if (name.empty() || !IsValidAccountName(name) || name.size() > kMaxAccountNameLength) {
            o.reason = "bad name";
        } else if (!seen.insert(LowerAscii(name)).second) {
            o.reason = "duplicate in the file";
        } else if (FileExists(store.UserFilePath(name))) {
            // An existing account is left untouched, with no reason text.
            o.kind = RosterOutcome::kExists;
        } else {
            CUserProfile p = defaults;
            o.reason = ApplyRow(columns, row, name, layouts, p);
            if (o.reason.empty()) {
                if (store.CreateUserFile(name, p)) {
                    o.kind = RosterOutcome::kCreated;
                } else {
                    o.reason = store.LockRefused() ? AccountInUseText(store.LockHolder())
                                                   : ToUtf8(ErrorMessageText(GetLastError()));
                }
                // The user file is closed after each attempt, whether creating it worked or not.
                store.CloseUserFile();
            }
        }
        out.push_back(std::move(o));
    }
    // True even when every row was refused; the outcomes carry the results.
    SetLastError(err::Success);
    return true;
}

} // namespace kf
