#pragma once

// LocalUserStore: the user-file operations of the local store, which the data supplier
// (pump_typingdata.h) forwards its account and result requests to. It holds the one user data
// file the program keeps open for writing: the file of the logged-in user, opened by the
// login and kept until another user logs in or the store is destroyed. Every other account
// file is only ever opened read-only (lists, ranks).
//
// Paths: an account's file is data folder + "Account\" + account + ".dat". Failures return
// false (or a result code) with the reason in the last-error value; nothing here shows a
// message.

#include "practiceinsightfile.h"
#include "userdata.h"

#include "platform/accountlock.h"
#include "platform/bytes.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kf {

// "the account is in use on the computer "PC" since YYYY-MM-DD HH:MM" (the tools' wording),
// or "... was in use ... not refreshed for N minutes" for a stale lock.
std::string AccountInUseText(const AccountLockHolder& holder);

// A line for the program's log when the account folder lies where byte-range locks may do
// nothing (the account lock is then the one guard of each user file); empty elsewhere.
std::string AccountFolderNote(std::u16string_view accountFolder);

class LocalUserStore
{
public:
    // Results of OpenUserFile.
    static constexpr int kOpenOk = 0;
    static constexpr int kOpenNotFound = 2;
    static constexpr int kOpenLocked = 3;
    static constexpr int kOpenFailed = 4;
    // The account lock beside the file is held by a live program (LockHolder() names it), or
    // by another computer that stopped refreshing it (take-over may be offered).
    static constexpr int kOpenInUse = 5;
    static constexpr int kOpenStaleLock = 6;

    // dataFolder: the folder holding "Account" (a trailing separator is added when missing).
    explicit LocalUserStore(std::u16string_view dataFolder = {});

    void SetDataFolder(std::u16string_view dataFolder);
    const std::u16string& DataFolder() const { return m_dataFolder; }
    // data folder + "Account\".
    std::u16string AccountFolder() const;
    // data folder + "Account\" + account + ".dat".
    std::u16string UserFilePath(std::u16string_view account) const;

    // The login step: closes the file held open, opens path for writing (converting a file
    // of the previous format), copies the profile out and repairs its names (an account name
    // that is empty or runs past its 32 units becomes account; a full name that does so
    // becomes the account name), counts one more login and writes the profile back. Returns
    // kOpenOk, kOpenNotFound (no such file), kOpenLocked (another process has it open for
    // writing or holds a lock), kOpenInUse, kOpenStaleLock (the account lock, see below) or
    // kOpenFailed. error receives the reason: the store's error number for a file of another
    // version (11) or format (12), else the platform error.
    //
    // The file held open is guarded by the account lock (platform/accountlock.h) beside it, so
    // that one account has one writer even where the folder is shared by many computers;
    // takeOverStaleLock takes over a lock another computer stopped refreshing.
    int OpenUserFile(std::u16string_view path, std::u16string_view account, CUserProfile& profile,
                     uint32_t& error, bool takeOverStaleLock = false);

    // Closes the file held open, then creates "Account\" + account + ".dat" with the profile
    // and no results (the new file replaces an existing one atomically, and only when no other
    // writer has that open). The new file is then the one held open. The account name must
    // pass IsValidAccountName (InvalidName otherwise).
    bool CreateUserFile(std::u16string_view account, const CUserProfile& profile);

    // Opens path for writing and holds it, without the login's changes to the profile (tools
    // that append results to a given file). A held account lock fails with SharingViolation
    // (LockHolder() names the holder).
    bool AttachUserFile(std::u16string_view path);
    // Closes the file and removes its account lock.
    void CloseUserFile();
    // The program holding the account lock that refused the last open, attach or create.
    const AccountLockHolder& LockHolder() const { return m_lock.Holder(); }
    // True when the last open, attach or create failed because of the account lock.
    bool LockRefused() const { return m_lockRefused; }
    bool HasOpenUserFile() const { return m_file.IsOpen(); }
    // The file held open (closed when there is none).
    CUserData& UserFile() { return m_file; }
    const CUserData& UserFile() const { return m_file; }

    // Stores the profile in the open file's header (flushed to disk). Both writes fail with
    // SharingViolation once another computer has taken the account lock over.
    bool SaveProfile(const CUserProfile& profile);
    // Appends the record to the open file.
    bool AppendResult(const CResultRecord& record);
    // number -1: the newest record whose exercise kind is not 99 (free typing), or the
    // newest of all with includeFreeTyping; otherwise the number-th live record from the
    // oldest. Fails with NoMoreItems when there is no such record, InvalidHandle when no file
    // is open.
    bool ReadResult(int32_t number, bool includeFreeTyping, CResultRecord& out);

    // --- the practice insight beside the open user file (practiceinsightfile.h)
    // The insight file of the open user file; empty when none is open.
    std::u16string InsightPath() const;
    // Reads the insight of the open user file (a missing file gives an empty one). A damaged
    // file is set aside and the insight starts empty: the answer is kDamaged with the reason,
    // and true unless setting it aside failed. False with the last error set when no file is
    // open, the file cannot be read, or it could not be set aside.
    bool LoadPracticeInsight(PracticeInsight& out, InsightLoad& how, std::string& reason);
    // Adds an exercise's counts to the insight (faded to now) and writes it back whole. Only
    // the account lock's holder writes (SharingViolation once another took the lock over).
    // how and reason tell what the read before found (a damaged file was set aside).
    bool AddPracticeInsight(const InsightSample& sample, int64_t now, InsightLoad& how,
                            std::string& reason);

    // One CAccountListEntry (accountlistentry.h) per "*.dat" file of "Account" (extension in
    // any case, in name order ignoring case) that opens read-only as a user data file of
    // either format (a previous-format file is listed, not converted). A missing Account
    // folder answers no entries; a folder that cannot be listed fails.
    bool ListAccounts(Bytes& reply);

private:
    // Takes the lock of the user file at path: kOpenOk (also where no lock file can be made
    // at all, which leaves the file's own open to fail or not), kOpenInUse or kOpenStaleLock.
    int LockUserFile(std::u16string_view path, bool takeOverStale);
    // False (SharingViolation) when the account lock was taken over by another program.
    bool StillOwner();

    std::u16string m_dataFolder;
    // Declared first so that it outlives the file: the lock goes only after the file closed.
    AccountLock m_lock;
    CUserData m_file;
    bool m_lockRefused = false;
};

// The interface text key a login shows when OpenUserFile answered result with error:
// "IDS_ERR_ACCOUNTINUSE" when another window of the program holds the account open,
// "IDS_ERR_FILEVERSION" for a file of another version (11), "IDS_ERR_FILEFORMAT" for one of
// another format (12). Empty for a missing file (no message) and for any other failure,
// which shows the platform's text for error.
std::u16string_view OpenUserFileFailureKey(int result, uint32_t error);

} // namespace kf
