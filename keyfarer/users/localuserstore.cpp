/*
 * Keeps the user accounts of one data folder: it builds the paths of the files under its
 * "Account\" folder, opens, creates or attaches one user file for writing under an account lock,
 * and reads and appends result records. One store holds a single file (m_file) and its lock
 * (m_lock), and each open, create and attach path first closes whatever was held. The writing
 * methods SaveProfile and AppendResult first ask StillOwner whether the lock was taken over.
 * Failures come back as return codes together with the platform's last error, which callers read
 * right after the call.
 */
#include "localuserstore.h"

#include "accountfiles.h"
#include "accountlistentry.h"
#include "accountname.h"
#include "bookshelf.h"

#include "platform/filesystemkind.h"
#include "platform/installlayout.h"
#include "platform/lasterror.h"
#include "platform/path.h"

namespace kf {

LocalUserStore::LocalUserStore(std::u16string_view dataFolder)
{
    SetDataFolder(dataFolder);
}

void LocalUserStore::SetDataFolder(std::u16string_view dataFolder)
{
    // An empty folder stays empty, which makes AccountFolder the relative "Account\". Any other
    // folder gets a trailing separator.
    m_dataFolder = dataFolder.empty() ? std::u16string() : WithTrailingSeparator(dataFolder);
}

std::u16string LocalUserStore::AccountFolder() const
{
    return m_dataFolder + u"Account\\";
}

std::u16string LocalUserStore::UserFilePath(std::u16string_view account) const
{
    // For account "ann" this gives <data>Account\ann.dat. The name is used as given and is not
    // checked here.
    return AccountFolder() + std::u16string(account) + u".dat";
}

// Every open, create and attach path calls this first, so a store never holds two files or locks.
void LocalUserStore::CloseUserFile()
{
    LastErrorKeeper keep;
    m_file.Close();
    m_lock.Release();
}

std::string AccountInUseText(const AccountLockHolder& holder)
{
    // An empty host is shown as "unknown". A holder idle longer than the stale limit is reported
    // in the past tense with whole minutes: 5400 idle seconds is "90 minutes".
    const std::string host = holder.host.empty() ? "unknown" : holder.host;
    if (holder.idleSeconds > AccountLock::StaleSeconds())
        return "the account was in use on the computer \"" + host + "\" since " +
               AccountLock::TimeText(holder.loginTime) + ", which has not refreshed its lock for " +
               std::to_string(holder.idleSeconds / 60) + " minutes";
    return "the account is in use on the computer \"" + host + "\" since " +
           AccountLock::TimeText(holder.loginTime);
}

std::string AccountFolderNote(std::u16string_view accountFolder)
{
    FileSystemKind fs;
    // This returns empty unless the file system can be described and is flagged as having
    // unreliable locks.
    if (!DescribeFileSystem(NativePath(accountFolder), fs) || !fs.locksUnreliable)
        return {};
    return "the account folder " + NativePath(accountFolder) + " is on " + fs.type + " at " +
           fs.mountPoint + ", where byte-range locks may do nothing (" + fs.reason +
           "); the account locks keep one writer per account";
}

// The result is kOpenOk, kOpenInUse, kOpenStaleLock or kOpenFailed. m_lockRefused is set only when
// another holder refused the lock.
int LocalUserStore::LockUserFile(std::u16string_view path, bool takeOverStale)
{
    m_lockRefused = false;
    // The lock is named after the file as it exists on disk, whatever case the caller typed.
    const std::string native = FileExists(path) ? NativePath(path) : NativePathForWrite(path);
    if (native.empty())
        return kOpenFailed; // the folder takes no writes now (the last error says why)
    switch (m_lock.Acquire(AccountLock::LockPathFor(native), takeOverStale)) {
    case AccountLock::Result::kTaken:
        return kOpenOk;
    case AccountLock::Result::kInUse:
        m_lockRefused = true;
        return kOpenInUse;
    case AccountLock::Result::kStale:
        m_lockRefused = true;
        return kOpenStaleLock;
    case AccountLock::Result::kFailed:
        break;
    }
    // No lock can be made here (a folder nobody may write, a full disk): the open itself
    // tells what the file allows, with its own reason.
    SetLastError(err::Success);
    return kOpenOk;
}

int LocalUserStore::OpenUserFile(std::u16string_view path, std::u16string_view account,
                                 CUserProfile& profile, uint32_t& error, bool takeOverStaleLock)
{
    // The steps run in this order: close, lock (only for a file that exists), open for writing,
    // repair the profile, count the login, write the header.
    CloseUserFile();
    m_lockRefused = false;
    // No lock for an account that does not exist: the open below reports it missing.
    if (FileExists(path)) {
        if (const int locked = LockUserFile(path, takeOverStaleLock); locked != kOpenOk) {
            error = GetLastError();
            return locked;
        }
    }
    if (!m_file.Open(path, CMiniDatabase::OpenMode::Write)) {
        m_lock.Release();
        const uint32_t storeError = m_file.LastError();
        const uint32_t platform = GetLastError();
        // For these two failures, error holds the store code and not the platform code, and
        // OpenUserFileFailureKey depends on that.
        if (storeError == store_err::WrongVersion || storeError == store_err::WrongMagic) {
            error = storeError;
            return kOpenFailed;
        }
        error = platform;
        // The result is "not found" only when the store could not open the file and the system
        // says the file or path is missing.
        if (storeError == store_err::OpenFailed &&
            (platform == err::FileNotFound || platform == err::PathNotFound))
            return kOpenNotFound;
        if (platform == err::SharingViolation || platform == err::LockViolation)
            return kOpenLocked;
        return kOpenFailed;
    }
    CUserProfile p = m_file.Profile();
    // An empty or unterminated account name takes the requested account. An empty or unterminated
    // full name then falls back to the account name.
    if (p.AccountName().empty() || p.AccountNameUnterminated())
        p.SetAccountName(account);
    if (p.FullName().empty() || p.FullNameUnterminated())
        p.SetFullName(p.AccountName());
    // The login count goes up with each successful open and reaches the file at once through the
    // header write.
    p.SetLoginCount(p.LoginCount() + 1);
    m_file.SetProfile(p);
    if (!m_file.WriteHeader()) {
        error = GetLastError();
        CloseUserFile();
        SetLastError(error);
        // A lock violation during the header write is reported as locked, like one during the
        // open.
        return error == err::LockViolation ? kOpenLocked : kOpenFailed;
    }
    profile = p;
    error = err::Success;
    SetLastError(err::Success);
    return kOpenOk;
}

// Maps an open result to a string resource key, and returns empty for every result and error
// without a key of its own.
std::u16string_view OpenUserFileFailureKey(int result, uint32_t error)
{
    if (result == LocalUserStore::kOpenLocked)
        return u"IDS_ERR_ACCOUNTINUSE";
    if (result != LocalUserStore::kOpenFailed)
        return {};
    if (error == store_err::WrongVersion)
        return u"IDS_ERR_FILEVERSION";
    if (error == store_err::WrongMagic)
        return u"IDS_ERR_FILEFORMAT";
    return {};
}

bool LocalUserStore::CreateUserFile(std::u16string_view account, const CUserProfile& profile)
{
    CloseUserFile();
    m_lockRefused = false;
    if (!IsValidAccountName(account)) {
        SetLastError(err::InvalidName);
        return false;
    }
    // The lock is taken before the file exists. LockUserFile then names it through
    // NativePathForWrite.
    if (!CreateFolders(AccountFolder()))
        return false;
    const std::u16string path = UserFilePath(account);
    if (LockUserFile(path, false) != kOpenOk) {
        // A refused lock can leave the last error at Success, so SharingViolation is set to give
        // the caller a nonzero reason.
        if (GetLastError() == err::Success)
            SetLastError(err::SharingViolation);
        return false;
    }
    // A new account under an old name starts without the old one's insight: what someone
    // else mixed up is not his.
    const std::u16string insight = InsightPathFor(path);
    if (FileExists(insight) && !RemoveFile(insight)) {
        CloseUserFile();
        return false;
    }
    // A new account starts without the books and positions an earlier account of the same
    // name left behind; should they resist, the account is still made.
    BookShelf(m_dataFolder, account).RemoveAll();
    // The profile is set before Create, so the new file is written with it.
    m_file.SetProfile(profile);
    if (!m_file.Create(path)) {
        CloseUserFile();
        return false;
    }
    return true;
}

bool LocalUserStore::AttachUserFile(std::u16string_view path)
{
    CloseUserFile();
    m_lockRefused = false;
    // Only an existing file is locked. A missing one goes straight to the open, which reports it.
    if (FileExists(path) && LockUserFile(path, false) != kOpenOk)
        return false;
    if (!m_file.Open(path, CMiniDatabase::OpenMode::Write)) {
        m_lock.Release();
        return false;
    }
    return true;
}

bool LocalUserStore::StillOwner()
{
    // Another computer may have taken a stale lock over: from then on that one writes.
    if (m_lock.Held() && !m_lock.Refresh()) {
        SetLastError(err::SharingViolation);
        return false;
    }
    return true;
}

bool LocalUserStore::SaveProfile(const CUserProfile& profile)
{
    if (!m_file.IsOpen()) {
        SetLastError(err::InvalidHandle);
        return false;
    }
    if (!StillOwner())
        return false;
    m_file.SetProfile(profile);
    return m_file.WriteHeader();
}

bool LocalUserStore::AppendResult(const CResultRecord& record)
{
    // Ownership is checked only while a file is open. Otherwise the result is whatever
    // m_file.Append returns.
    if (m_file.IsOpen() && !StillOwner())
        return false;
    return m_file.Append(record.bytes());
}

bool LocalUserStore::ReadResult(int32_t number, bool includeFreeTyping, CResultRecord& out)
{
    if (!m_file.IsOpen()) {
        SetLastError(err::InvalidHandle);
        return false;
    }
    // A number of 0 or more reads that record directly. A negative number asks for the latest
    // record, scanning backward.
    if (number >= 0) {
        if (!m_file.GoTo(static_cast<uint32_t>(number)))
            return false;
        Bytes bytes(CResultRecord::kSize);
        if (!m_file.Read(bytes))
            return false;
        out.Assign(bytes);
        return true;
    }
    bool found = false;
    const bool scanned = m_file.ScanBackward([&](ByteSpan bytes, int64_t) {
        // Free-typing records are skipped unless they are included. Returning false stops the scan
        // at the first record that qualifies.
        if (!includeFreeTyping && bytes[CResultRecord::kExerciseKind] == kind::kFreeTyping)
            return true;
        out.Assign(bytes);
        found = true;
        return false;
    });
    if (!scanned)
        return false;
    // For example, a file with only free-typing records and includeFreeTyping false ends here with
    // NoMoreItems.
    if (!found) {
        SetLastError(err::NoMoreItems);
        return false;
    }
    SetLastError(err::Success);
    return true;
}

bool LocalUserStore::ListAccounts(Bytes& reply)
{
    reply.clear();
    std::vector<AccountFile> files;
    if (!ListAccountFiles(AccountFolder(), files))
        return false;
    int32_t index = 0;
    for (const AccountFile& f : files) {
        // Files that ReadAccountFile rejects are skipped without using an index, so the indices
        // stay consecutive from 0.
        if (!ReadAccountFile(f.path, nullptr))
            continue;
        CAccountListEntry entry;
        entry.SetIndex(index++);
        entry.SetAccountName(f.account);
        reply.insert(reply.end(), entry.data(), entry.data() + entry.size());
    }
    SetLastError(err::Success);
    return true;
}

} // namespace kf
