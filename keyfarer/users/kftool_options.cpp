// kftool subcommands on the options of a user data file, for teachers who set up a classroom
// from a script:
//
//   kftool options get FILE.dat
//       prints every option field of the profile, one "Name=value" a line (colours as
//       0xBBGGRR); in a text a backslash is written "\\", a line feed "\n", a carriage return
//       "\r", a tab "\t" and any other control character "\xHH", so that every field stays on
//       its line;
//   kftool options set FILE.dat [--privileges privilege.cfg] PAGE NAME=VALUE...
//       opens PAGE on the profile as the options sheet does, puts each VALUE into the control
//       NAME and presses OK: the page's own checks and stores apply, under the privileges of
//       the file given (everything granted without it). Controls not named keep what the page
//       showed. The lists that change other controls (unit, hand, doubleline) are chosen
//       first. Boxes take 0 or 1, lists their index, colours 0xBBGGRR; edits are read as the
//       page reads them (text that is not a number reads as 0). A control the privileges
//       disable cannot be set: naming it is refused with the privilege's name (exit 1).
//       "layout" takes a listed layout by its name or its index in the list, "font" a font
//       family installed on this system.
//
// Pages and controls:
//   general  fullmark unit accuracy factor fullname hand layout startuptip printdirectly
//            printdialog straightlogin sound music
//   typing   keytips errorkey advancekb backspace twospace traintime trainsize displaysize
//            practicetype testtime testtype allowabort reviewtime reviewsize
//   view     font fontsize lessonfontsize bold charspace rowspace spacestring tabstring
//            bitcaret doubleline wordbreak normalcolor correctcolor errorcolor backcolor
//   skin     hue saturation screensize
//   game     level time autoadjust
//
// The layout list is the installed layouts of the data folder the file lies in (the folder
// above its "Account" folder); a name it does not offer is a usage error. "straightlogin",
// when named, is written to the installation's login settings ("SysDat\Keyfarer.ini" beside
// that data folder) when they exist.
//
// Exit codes: 0 saved; 1 the page refused a value (its message key and range text on
// stderr, the file untouched) or a named control is disabled by the privileges; 2 a file cannot be read or written or is not a user or
// privileges file; 64 usage (an unknown page, control or value).
#include "kftool/toolcommand.h"

#include "content/locallayouts.h"
#include "content/privileges.h"
#include "platform/installlayout.h"
#include "platform/lasterror.h"
#include "platform/path.h"
#include "platform/profile.h"
#include "platform/utf.h"
#include "users/generaloptions.h"
#include "users/localuserstore.h"
#include "users/lookgameoptions.h"
#include "users/profileoptions.h"
#include "users/recordfield.h"
#include "users/typingoptions.h"
#include "users/userdata.h"
#include "users/userdata_prev_2.h"
#include "users/viewoptions.h"

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <algorithm>
#include <functional>
#include <optional>
#include <map>
#include <string>
#include <vector>

namespace kf {
namespace {

constexpr int kRefused = 1;
constexpr int kBadFile = 2;

int BadFile(const std::string& what)
{
    std::fprintf(stderr, "kftool: %s\n", what.c_str());
    return kBadFile;
}

std::string StoreReason(uint32_t storeError)
{
    switch (storeError) {
    case store_err::ShortFile:
    case store_err::ShortHeader:
        return "it is cut short";
    case store_err::WrongVersion:
        return "it is a user file of another version";
    case store_err::WrongMagic:
        return "it is not a user file";
    default:
        return ToUtf8(ErrorMessageText(GetLastError()));
    }
}

// The profile of a user file of either format, read without changing the file.
bool ReadProfile(const std::string& file, CUserProfile& out, std::string& error)
{
    const std::u16string path = FromUtf8(file);
    CUserData current;
    current.SetConvertPrevious(false);
    if (current.Open(path, CMiniDatabase::OpenMode::ReadOnly)) {
        out = current.Profile();
        return true;
    }
    if (current.LastError() == store_err::WrongVersion) {
        CUserData_Prev_2 previous;
        if (previous.Open(path, CMiniDatabase::OpenMode::ReadOnly)) {
            out = CUserData_Prev_2::ConvertProfile(previous.ProfileBytes());
            return true;
        }
    }
    error = file + ": cannot be read: " + StoreReason(current.LastError());
    return false;
}

// --- kftool options get

// The pages in the order "options get" lists their fields.
constexpr OptionPageKind kListedPages[] = {OptionPageKind::General, OptionPageKind::Typing,
                                           OptionPageKind::View, OptionPageKind::Game,
                                           OptionPageKind::Skin};

// A text value on one line: the backslash and every control character (C0, DEL, C1 and the
// line and paragraph separators) written as escapes.
std::string EscapedLine(std::u16string_view text)
{
    std::u16string out;
    for (const char16_t c : text) {
        const char* named = c == u'\\'  ? "\\\\"
                            : c == u'\n' ? "\\n"
                            : c == u'\r' ? "\\r"
                            : c == u'\t' ? "\\t"
                                         : nullptr;
        const bool control =
            c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
        if (!named && !control) {
            out += c;
            continue;
        }
        char buf[8];
        if (!named)
            std::snprintf(buf, sizeof buf, c < 0x100 ? "\\x%02X" : "\\u%04X", unsigned(c));
        for (const char* p = named ? named : buf; *p; ++p)
            out += char16_t(*p);
    }
    return ToUtf8(out);
}

int RunOptionsGet(tool::Args& args)
{
    if (!args.CheckNoUnknownOptions() || args.Count() != 1)
        return tool::UsageError("usage: kftool options get FILE.dat");
    CUserProfile profile;
    std::string error;
    if (!ReadProfile(args[0], profile, error))
        return BadFile(error);
    for (const OptionPageKind page : kListedPages)
        for (const OptionDescriptor* row : OptionPageRows(page)) {
            if (row->onPage.place == 0)
                continue;
            const RecordField& f = row->field;
            if (std::string_view(f.name).starts_with("Color_")) {
                std::printf("%s=0x%06llX\n", f.name,
                            static_cast<unsigned long long>(FieldNumber(profile.data(), f)));
                continue;
            }
            std::printf("%s=%s\n", f.name, EscapedLine(FieldText(profile.data(), f)).c_str());
        }
    return 0;
}

// --- kftool options set

// One NAME=VALUE put into a page's state; false with a reason when the value does not fit
// the control.
using Setter = std::function<bool(const std::u16string& value, std::string& why)>;

bool TakeBox(const std::u16string& v, bool& out, std::string& why)
{
    if (v != u"0" && v != u"1") {
        why = "a box takes 0 or 1";
        return false;
    }
    out = v == u"1";
    return true;
}

bool TakeIndex(const std::u16string& v, int entries, int& out, std::string& why)
{
    int n = -1;
    if (v.size() == 1 && v[0] >= u'0' && v[0] <= u'9')
        n = v[0] - u'0';
    if (n < 0 || n >= entries) {
        why = "this list takes an index from 0 to " + std::to_string(entries - 1);
        return false;
    }
    out = n;
    return true;
}

bool TakeColor(const std::u16string& v, uint32_t& out, std::string& why)
{
    const std::string text = ToUtf8(v);
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const std::string digits = hex ? text.substr(2) : text;
    uint64_t n = 0;
    bool ok = !digits.empty() && digits.size() <= 10;
    for (char c : digits) {
        int d = -1;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        if (d < 0) {
            ok = false;
            break;
        }
        n = n * (hex ? 16 : 10) + uint64_t(d);
    }
    if (!ok || n > 0xFFFFFF) {
        why = "a colour is written 0xBBGGRR";
        return false;
    }
    out = uint32_t(n);
    return true;
}

Setter Edit(std::u16string& target)
{
    return [&target](const std::u16string& v, std::string&) {
        target = v;
        return true;
    };
}

Setter Box(bool& target)
{
    return [&target](const std::u16string& v, std::string& why) { return TakeBox(v, target, why); };
}

Setter List(int& target, int entries)
{
    return [&target, entries](const std::u16string& v, std::string& why) {
        return TakeIndex(v, entries, target, why);
    };
}

Setter Color(uint32_t& target)
{
    return
        [&target](const std::u16string& v, std::string& why) { return TakeColor(v, target, why); };
}

// The parts of a page kftool drives: its controls, the privileges without which a control is
// disabled or its value not stored, the ones chosen first, OK.
struct PageDriver
{
    std::map<std::string, Setter> controls;
    std::map<std::string, std::vector<const char*>> needs;
    std::vector<const char*> pageNeeds; // every control of the page
    std::vector<std::string> first;
    std::function<std::optional<OptionRefusal>()> check;
    std::function<void(CUserProfile&)> store;
};

// Everything a page needs besides the profile.
struct SetContext
{
    CPrivileges privileges;
    std::u16string dataFolder;
    std::vector<LayoutListItem> layouts;
    std::u16string straightLoginId;
    bool straightLoginNamed = false;
};

std::vector<LayoutListItem> InstalledLayouts(const std::u16string& dataFolder)
{
    std::vector<LayoutListItem> items;
    Bytes reply;
    if (!LocalListKeyboardLayouts(dataFolder, reply))
        return items;
    for (size_t at = 0; at + LayoutListItem::kSize <= reply.size(); at += LayoutListItem::kSize) {
        items.emplace_back();
        items.back().Assign(ByteSpan(reply).subspan(at, LayoutListItem::kSize));
    }
    return items;
}

struct Pages
{
    GeneralPageState general;
    TypingPageState typing;
    ViewPageState view;
    SkinPageState skin;
    GameOptionsState game;
};

// The font families of the system, as the options page lists them (every family once).
std::vector<std::u16string> InstalledFontFamilies()
{
    std::vector<FontFamilyInfo> fonts;
    // A configuration of its own, released with everything fontconfig keeps for it.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config)
        return {};
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_SPACING, nullptr);
    FcFontSet* set = FcFontList(config, pattern, objects);
    for (int i = 0; set && i < set->nfont; ++i) {
        int spacing = FC_PROPORTIONAL;
        FcPatternGetInteger(set->fonts[i], FC_SPACING, 0, &spacing);
        FcChar8* family = nullptr;
        for (int n = 0;
             FcPatternGetString(set->fonts[i], FC_FAMILY, n, &family) == FcResultMatch; ++n)
            fonts.push_back({FromUtf8(reinterpret_cast<const char*>(family)), spacing >= FC_MONO});
    }
    if (set)
        FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    FcFini();
    return FontListEntries(fonts, false);
}

PageDriver GeneralDriver(Pages& pages, SetContext& ctx, const CUserProfile& profile)
{
    GeneralPageState& s = pages.general;
    s = LoadGeneralPage(profile, ctx.straightLoginId,
                        OfferedLayouts(ctx.layouts, profile.WhichHand()));
    PageDriver d;
    d.first = {"unit", "hand"};
    d.controls["fullmark"] = Edit(s.fullmark);
    d.controls["unit"] = [&s](const std::u16string& v, std::string& why) {
        int unit = 0;
        if (!TakeIndex(v, 2, unit, why)) {
            // The list's own words are understood too.
            if (v != u"cpm" && v != u"wpm")
                return false;
            unit = v == u"wpm" ? 1 : 0;
        }
        ChangeSpeedUnit(s, unit);
        return true;
    };
    d.controls["accuracy"] = Edit(s.accuracy);
    d.controls["factor"] = Edit(s.factor);
    d.controls["fullname"] = Edit(s.fullName);
    d.controls["hand"] = [&s, &ctx](const std::u16string& v, std::string& why) {
        int hand = 0;
        if (!TakeIndex(v, kWhichHandEntries, hand, why))
            return false;
        ChangeWhichHand(s, hand, OfferedLayouts(ctx.layouts, hand));
        return true;
    };
    // The list offers the installed layouts only; it is chosen by a listed name or by its
    // index in the list.
    d.controls["layout"] = [&s, &ctx](const std::u16string& v, std::string& why) {
        const std::vector<std::u16string> offered =
            OfferedLayouts(ctx.layouts, std::max(0, s.hand));
        size_t index = 0;
        if (tool::ParseWhole(ToUtf8(v), index) && index < offered.size()) {
            s.layout = offered[index];
            return true;
        }
        for (const std::u16string& name : offered)
            if (EqualsNoCase(name, v)) {
                s.layout = name;
                return true;
            }
        if (offered.empty()) {
            why = "no keyboard layout is installed in " + ToUtf8(ctx.dataFolder) + "KBLayout";
            return false;
        }
        why = "the list takes an index from 0 to " + std::to_string(offered.size() - 1) +
              " or one of the installed layouts:";
        for (const std::u16string& name : offered)
            why += " " + ToUtf8(name);
        return false;
    };
    d.controls["startuptip"] = Box(s.startupTip);
    d.controls["printdirectly"] = Box(s.printDirectly);
    d.controls["printdialog"] = Box(s.printDialog);
    d.controls["straightlogin"] = [&s, &ctx](const std::u16string& v, std::string& why) {
        ctx.straightLoginNamed = true;
        return TakeBox(v, s.straightLogin, why);
    };
    d.controls["sound"] = Box(s.sound);
    d.controls["music"] = Box(s.music);
    for (const char* c : {"fullmark", "accuracy", "factor"})
        d.needs[c] = {"EditEstimate"};
    d.needs["fullname"] = {"EditPersonalOptions", "EditEstimate"};
    d.needs["unit"] = {"EditSpeedUnit"};
    d.needs["hand"] = {"EditKeyboardLayout", "EditPersonalOptions"};
    d.needs["layout"] = {"EditKeyboardLayout"};
    for (const char* c : {"startuptip", "printdirectly", "printdialog", "straightlogin"})
        d.needs[c] = {"EditPersonalOptions"};
    d.needs["sound"] = {"SwitchKeySound"};
    d.needs["music"] = {"SwitchMusic"};
    d.check = [&s, &ctx] { return CheckGeneralPage(s, ctx.privileges); };
    d.store = [&s, &ctx](CUserProfile& p) {
        StoreGeneralPage(s, ctx.privileges, p, ctx.straightLoginId);
    };
    return d;
}

PageDriver TypingDriver(Pages& pages, SetContext& ctx, const CUserProfile& profile)
{
    TypingPageState& s = pages.typing;
    s = LoadTypingPage(profile);
    PageDriver d;
    d.controls["keytips"] = Box(s.keyTips);
    d.controls["errorkey"] = Box(s.errorKey);
    d.controls["advancekb"] = Box(s.advanceKb);
    d.controls["backspace"] = Box(s.backspace);
    d.controls["twospace"] = Box(s.twoSpace);
    d.controls["traintime"] = Edit(s.trainTime);
    d.controls["trainsize"] = List(s.trainSize, kContentSizeEntries);
    d.controls["displaysize"] = List(s.displaySize, kDisplaySizeEntries);
    d.controls["practicetype"] = List(s.practiceType, kPracticeTypeEntries);
    d.controls["testtime"] = Edit(s.testTime);
    d.controls["testtype"] = List(s.testType, kTestTypeEntries);
    d.controls["allowabort"] = Box(s.allowAbort);
    d.controls["reviewtime"] = Edit(s.reviewTime);
    d.controls["reviewsize"] = List(s.reviewSize, kContentSizeEntries);
    d.pageNeeds = {"EditTypingOptions"};
    const TypingPageEnables enables = TypingPageEnabled(ctx.privileges, {});
    d.check = [&s, enables] { return CheckTypingPage(s, enables); };
    d.store = [&s, &ctx, enables](CUserProfile& p) {
        StoreTypingPage(s, enables, ctx.privileges, p);
    };
    return d;
}

PageDriver ViewDriver(Pages& pages, SetContext& ctx, const CUserProfile& profile)
{
    ViewPageState& s = pages.view;
    s = LoadViewPage(profile);
    PageDriver d;
    // The separate-line box refills the font list; kftool has no font list to refill, so the
    // font name stays as it is.
    d.first = {"doubleline"};
    d.pageNeeds = {"EditViewOptions"};
    // The font list holds the system's font families only.
    d.controls["font"] = [&s](const std::u16string& v, std::string& why) {
        const std::vector<std::u16string> installed = InstalledFontFamilies();
        if (!FontIsListed(installed, v)) {
            why = "no font family of that name is installed (fc-list : family lists them)";
            return false;
        }
        for (const std::u16string& name : installed)
            if (EqualsNoCase(name, v))
                s.fontName = name;
        return true;
    };
    d.controls["fontsize"] = Edit(s.fontSize);
    d.controls["lessonfontsize"] = Edit(s.lessonFontSize);
    d.controls["bold"] = Box(s.bold);
    d.controls["charspace"] = Edit(s.charSpace);
    d.controls["rowspace"] = Edit(s.rowSpace);
    d.controls["spacestring"] = Edit(s.spaceString);
    d.controls["tabstring"] = Edit(s.tabString);
    d.controls["bitcaret"] = Box(s.bitCaret);
    d.controls["doubleline"] = Box(s.doubleLine);
    d.controls["wordbreak"] = Box(s.wordBreak);
    d.controls["normalcolor"] = Color(s.colors[0]);
    d.controls["correctcolor"] = Color(s.colors[1]);
    d.controls["errorcolor"] = Color(s.colors[2]);
    d.controls["backcolor"] = Color(s.colors[3]);
    d.check = [&s, &ctx] { return CheckViewPage(s, ctx.privileges); };
    d.store = [&s, &ctx](CUserProfile& p) { StoreViewPage(s, ctx.privileges, p); };
    return d;
}

PageDriver SkinDriver(Pages& pages, SetContext& ctx, const CUserProfile& profile)
{
    SkinPageState& s = pages.skin;
    s = LoadSkinPage(profile);
    PageDriver d;
    d.pageNeeds = {"EditAppearance"};
    // The sliders stop at their ends.
    d.controls["hue"] = [&s](const std::u16string& v, std::string&) {
        s.hue = ClampSkinHue(ReadEditNumber(v));
        return true;
    };
    d.controls["saturation"] = [&s](const std::u16string& v, std::string&) {
        s.saturation = ClampSkinSaturation(ReadEditNumber(v));
        return true;
    };
    d.controls["screensize"] = List(s.screenSize, kScreenSizeEntries);
    d.check = [] { return std::optional<OptionRefusal>(); };
    d.store = [&s, &ctx](CUserProfile& p) { StoreSkinPage(s, ctx.privileges, p); };
    return d;
}

PageDriver GameDriver(Pages& pages, SetContext& ctx, const CUserProfile& profile)
{
    GameOptionsState& s = pages.game;
    s = LoadGameOptions(profile);
    PageDriver d;
    d.pageNeeds = {"EditGameOptions"};
    d.controls["level"] = List(s.level, kGameLevels);
    d.controls["time"] = Edit(s.time);
    d.controls["autoadjust"] = Box(s.autoAdjust);
    d.check = [&s, &ctx] { return CheckGameOptions(s, ctx.privileges); };
    d.store = [&s, &ctx](CUserProfile& p) { StoreGameOptions(s, ctx.privileges, p); };
    return d;
}

// The pages "options set" drives, by the name it takes.
struct ToolPage
{
    const char* name;
    OptionPageKind kind;
    PageDriver (*driver)(Pages& pages, SetContext& ctx, const CUserProfile& profile);
};
constexpr ToolPage kToolPages[] = {
    {"general", OptionPageKind::General, GeneralDriver},
    {"typing", OptionPageKind::Typing, TypingDriver},
    {"view", OptionPageKind::View, ViewDriver},
    {"skin", OptionPageKind::Skin, SkinDriver},
    {"game", OptionPageKind::Game, GameDriver},
};

std::string ControlNames(const PageDriver& d)
{
    std::string names;
    for (const auto& [name, setter] : d.controls)
        names += (names.empty() ? "" : " ") + name;
    return names;
}

// The folder above the file's own folder: the data folder when the file lies in "Account".
std::u16string DataFolderOf(const std::u16string& file)
{
    std::u16string account(FolderPart(file));
    if (account.empty())
        account = u".\\";
    // An installed program's accounts live apart from its layouts and settings.
    if (std::u16string installed = DataFolderOfAccountFolder(account); !installed.empty())
        return installed;
    return account + u"..\\";
}

bool SaveProfile(const std::string& file, const std::function<void(CUserProfile&)>& store,
                 std::string& error)
{
    // Through the store, so that the account lock keeps a logged-in user's file out of reach.
    LocalUserStore users;
    if (!users.AttachUserFile(FromUtf8(file))) {
        error = file + ": cannot be opened for writing: " +
                (users.LockRefused() ? AccountInUseText(users.LockHolder())
                                     : StoreReason(users.UserFile().LastError()));
        return false;
    }
    CUserData& db = users.UserFile();
    CUserProfile profile = db.Profile();
    store(profile);
    if (!users.SaveProfile(profile) || !db.Close()) {
        error = file + ": cannot be written: " + ToUtf8(ErrorMessageText(GetLastError()));
        return false;
    }
    return true;
}

int RunOptionsSet(tool::Args& args)
{
    constexpr const char* kUsage =
        "usage: kftool options set FILE.dat [--privileges privilege.cfg] PAGE NAME=VALUE...";
    const auto privilegesFile = args.TakeOption("privileges");
    if (!args.Error().empty() || !args.CheckNoUnknownOptions() || args.Count() < 2)
        return tool::UsageError(kUsage);
    const std::string file = args[0];
    const std::string page = args[1];

    SetContext ctx;
    ctx.privileges = CPrivileges::GrantAll();
    if (privilegesFile) {
        Bytes bytes;
        if (!LoadPrivilegesFile(FromUtf8(*privilegesFile), bytes) || !ctx.privileges.Load(bytes))
            return BadFile(*privilegesFile +
                           ": not a privileges file (shorter than 102 bytes, without the "
                           "KY_PRIVILEGE magic, or unreadable)");
    }
    CUserProfile profile;
    std::string error;
    if (!ReadProfile(file, profile, error))
        return BadFile(error);
    ctx.dataFolder = DataFolderOf(FromUtf8(file));
    const std::u16string loginIni = ctx.dataFolder + u"..\\SysDat\\Keyfarer.ini";
    if (FileExists(loginIni))
        ctx.straightLoginId =
            GetPrivateProfileString(u"Login", u"StraightLoginID", u"", 32, loginIni);

    const ToolPage* toolPage = nullptr;
    std::string pageNames;
    for (const ToolPage& p : kToolPages) {
        pageNames += std::string(pageNames.empty() ? "" : " ") + p.name;
        if (page == p.name)
            toolPage = &p;
    }
    if (!toolPage)
        return tool::UsageError("unknown page \"" + page + "\"; the pages are: " + pageNames);
    Pages pages;
    // Only the general page lists the layouts.
    if (toolPage->kind == OptionPageKind::General)
        ctx.layouts = InstalledLayouts(ctx.dataFolder);
    PageDriver driver = toolPage->driver(pages, ctx, profile);

    // NAME=VALUE pairs in the order given, the lists that change other controls first.
    std::vector<std::pair<std::string, std::u16string>> values;
    for (size_t i = 2; i < args.Count(); ++i) {
        const std::string& word = args[i];
        const size_t eq = word.find('=');
        if (eq == std::string::npos || eq == 0)
            return tool::UsageError("\"" + word + "\" is not NAME=VALUE\n" + kUsage);
        const std::string name = word.substr(0, eq);
        if (!driver.controls.count(name))
            return tool::UsageError("the " + page + " page has no control \"" + name +
                                    "\"; its controls are: " + ControlNames(driver));
        values.emplace_back(name, FromUtf8(word.substr(eq + 1)));
    }
    std::stable_partition(values.begin(), values.end(), [&driver](const auto& v) {
        return std::find(driver.first.begin(), driver.first.end(), v.first) != driver.first.end();
    });
    // A control the privileges disable cannot be set, as on the page; naming one is refused.
    for (const auto& [name, value] : values) {
        std::vector<const char*> needs = driver.pageNeeds;
        if (const auto it = driver.needs.find(name); it != driver.needs.end())
            needs.insert(needs.end(), it->second.begin(), it->second.end());
        for (const char* privilege : needs) {
            const CPrivileges::Bit* bit = CPrivileges::FindBit(privilege);
            if (bit && !ctx.privileges.Has(*bit)) {
                std::fprintf(stderr,
                             "kftool: \"%s=%s\": the control is disabled without the privilege "
                             "%s\n",
                             name.c_str(), ToUtf8(value).c_str(), privilege);
                return kRefused;
            }
        }
    }
    for (const auto& [name, value] : values) {
        std::string why;
        if (!driver.controls[name](value, why))
            return tool::UsageError("\"" + name + "=" + ToUtf8(value) + "\": " + why);
    }

    if (const auto refusal = driver.check()) {
        std::fprintf(stderr, "%s %s\n", ToUtf8(refusal->key).c_str(),
                     ToUtf8(refusal->range).c_str());
        return kRefused;
    }
    if (!SaveProfile(file, driver.store, error))
        return BadFile(error);
    if (ctx.straightLoginNamed && FileExists(loginIni))
        WritePrivateProfileString(u"Login", u"StraightLoginID", ctx.straightLoginId, loginIni);
    return 0;
}

} // namespace

KF_TOOL_COMMAND("options get", "FILE.dat", RunOptionsGet);
KF_TOOL_COMMAND("options set", "FILE.dat [--privileges privilege.cfg] PAGE NAME=VALUE...",
                RunOptionsSet);

} // namespace kf
