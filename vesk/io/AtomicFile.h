#pragma once

#include "vesk/io/IStream.h"

#include <string>
#include <vector>

namespace io
{

// A file replaced whole or not at all. The bytes go to a new file of a name of this class's own
// (IsLeftoverName) in the same folder; Commit flushes it to the disk and renames it over the old
// file. Until then, and when any step fails, the old file stays exactly as it was and the new one
// is removed, so a write cut short never leaves half a file behind. A path that is a symbolic link
// is saved through it: the file it names is replaced, in that file's own folder.
class AtomicFile final : public IStream
{
public:
    enum class Existing
    {
        Replace, // the file is made or replaced
        Keep,    // the file is only made: a name taken by anything fails the commit
    };

    // IsOpen is false when the new file cannot be made, or when the old file exists and may not
    // be written (it would refuse an ordinary write too) or read (what it holds was never seen),
    // or is no plain file; Reason says why.
    explicit AtomicFile(std::string path, Existing existing = Existing::Replace);
    // Removes the new file unless it was committed.
    ~AtomicFile() override;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // True when every byte written is now the file's content. Closes the stream either way.
    bool Commit();

    // Commit, with one "Warning: " line naming the file when it fails; the player is told once a
    // run (core::Notices) that the file cannot be saved, and why.
    bool CommitOrWarn();

    // The system's words for the step that failed; empty while none did.
    const std::string& Reason() const { return m_reason; }

    // Renames a file whole; with Existing::Keep only to a name nothing takes. False, with errno
    // set, when it stays where it was.
    static bool Move(const std::string& from, const std::string& to, Existing existing);

    // The file a save of the path replaces: the path itself, or the file its symbolic links name
    // (which need not exist yet).
    static std::string TargetOf(const std::string& path);

    // Removes the new files that writes cut short by a killed process left in the folder, and
    // beside the files its symbolic links name. Only while no other process writes there: a live
    // writer's new file would go too. What older versions left, "<file>.<pid>-<count>-0.tmp", goes
    // only for the files named (shell patterns such as "*.sc"): a player's own file may look alike
    // ("notes.2024-12-0.tmp").
    static void RemoveLeftovers(const std::string& folder,
                                const std::vector<std::string>& ownFiles = {});
    // True for a name this class gives its new files.
    static bool IsLeftoverName(const std::string& name);

    bool IsOpen() override { return m_descriptor >= 0; }
    bool CanRead() override { return false; }
    bool CanWrite() override { return true; }
    uint32_t Size() override { return m_written; }
    bool Eof() override { return true; }
    // Writes only append.
    uint32_t Seek(uint32_t /*position*/) override { return m_written; }
    uint32_t Tell() override { return m_written; }
    uint32_t Read(void* /*buffer*/, uint32_t /*length*/) override { return 0; }
    void Write(const void* data, uint32_t length) override;
    std::string Name() override { return m_path; }

private:
    void Open();
    void Fail(std::string reason);
    void Discard();

    std::string m_path;
    // The file replaced: m_path, or what its symbolic links name.
    std::string m_target;
    Existing m_existing;
    std::string m_temporary;
    int m_descriptor = -1;
    uint32_t m_written = 0;
    std::string m_reason;
};

} // namespace io
