#pragma once

// DeskObjects: the exercise objects the application owns and lends to the desk session for
// the life of the program — the engine, its data supplier, the user's options, the result
// record of the exercise under way, the privileges and the keyboard layout the user types
// with. The session keeps the references; whoever builds it (the desk widget, the tests, a
// headless tool) keeps the objects alive longer than the session.

namespace kf {

class CKeyboardLayout;
class CParadigmPump;
class CPrivileges;
class CPump_TypingData;
class CResultRecord;
class CUserProfile;

struct DeskObjects
{
    CParadigmPump& pump;
    CPump_TypingData& supplier;
    CUserProfile& options;
    CResultRecord& result;
    const CPrivileges& privileges;
    CKeyboardLayout& layout;
};

} // namespace kf
