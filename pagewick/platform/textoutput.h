#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pw {

/// One text file written whole or not at all. The bytes go to a new temporary file in the
/// text file's own folder, created afresh (never through a link or over something already
/// there); every write is checked, and only `Commit` puts the file in place: flushed to the
/// disk, closed, renamed over the name. A link planted at the name is replaced, never
/// followed, so a text can be written nowhere but in its folder; a named pipe, device or
/// folder at the name is refused before anything is written. A crash at any moment leaves
/// the old file (or none) under the name, never a part of the new text.
class TextOutput
{
public:
    TextOutput() = default;
    /// Removes the temporary file unless the text was committed.
    ~TextOutput();
    TextOutput(const TextOutput&) = delete;
    TextOutput& operator=(const TextOutput&) = delete;

    /// Makes ready to write the text file `path`. False, with `Problem` set, when something
    /// that is neither a regular file nor a link is in the way or the temporary file cannot
    /// be created (a missing or read-only folder, no free descriptor).
    bool Open(const std::string& path);
    /// Appends `bytes`. False once any write has failed (the first failure is kept, and
    /// further bytes are dropped).
    bool Write(std::string_view bytes);
    /// Puts the text in place. False, with `Problem` set and the temporary file removed, when
    /// a write, the flush, the close or the rename failed.
    bool Commit();
    /// Drops the text: the temporary file is removed, the name is left as it was.
    void Discard();

    bool IsOpen() const { return m_fd >= 0; }
    /// How many bytes have been written so far.
    std::size_t Written() const { return m_written; }
    /// True once a write has failed.
    bool Failed() const { return m_error != 0; }
    /// The system error number of the first failure, 0 when none.
    int Error() const { return m_error; }
    /// What went wrong, as a reason: "cannot write the text file PATH: no space left on the
    /// device"; empty when nothing did.
    const std::string& Problem() const { return m_problem; }
    const std::string& Path() const { return m_path; }
    const std::string& TemporaryPath() const { return m_temporary; }

private:
    void Fail(int error);

    std::string m_path;
    std::string m_temporary;
    std::string m_problem;
    int m_fd = -1;
    int m_error = 0;
    std::size_t m_written = 0;
};

} // namespace pw
