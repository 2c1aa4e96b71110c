#pragma once

// A data folder with user files for the statistics tests: accounts with chosen profiles and
// results, made through the record store as the program makes them.

#include "testsupport/resultfiles.h"
#include "testsupport/tempdir.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kf::test {

// A result of the statistics tests (in 2026, lesson "Text" unless named).
inline CResultRecord StatResult(uint8_t kind, uint32_t ms, uint32_t typed, uint32_t correct,
                                std::u16string_view lesson = u"Text", uint16_t day = 1)
{
    return MakeResult(kind, ms, typed, correct, lesson, day, 2026);
}

class StatDataFolder
{
public:
    StatDataFolder() { std::filesystem::create_directories(m_dir.path() / "Account"); }

    std::u16string Folder() const { return m_dir.Folder(); }
    std::string Native() const { return m_dir.path().string(); }
    std::u16string UserPath(std::string_view account) const
    {
        return m_dir.File("Account/" + std::string(account) + ".dat");
    }

    // A user file holding profile and records (written in one append).
    bool AddUser(std::string_view account, CUserProfile profile,
                 const std::vector<CResultRecord>& records) const
    {
        profile.SetAccountName(std::u16string(account.begin(), account.end()));
        return MakeUserFile(UserPath(account), profile, records);
    }

    const TempDir& Dir() const { return m_dir; }

private:
    TempDir m_dir;
};

inline CUserProfile RatingProfile(uint8_t errorFactor, bool wpm, uint32_t fullmark = 180,
                                  uint8_t passAccuracy = 85)
{
    CUserProfile p;
    p.SetErrorFactor(errorFactor);
    p.SetSpeedUnitWpm(wpm ? 1 : 0);
    p.SetSingleFullmark(fullmark);
    p.SetPassAccuracy(passAccuracy);
    return p;
}

} // namespace kf::test
