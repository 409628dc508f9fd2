#pragma once

#include <cstdint>
#include <limits>
#include <string>

namespace io
{

// A file the game keeps for its player (profiles, scores, settings), read whole without waiting
// on it: anything but a plain file (a pipe, a device, a folder) counts as unreadable, as does a
// file the player may not read. The stores never save over a file they could not read.
class PlayerFile
{
public:
    enum class Status
    {
        Missing,    // no file of that name: nothing was saved yet
        Read,       // Bytes holds the whole file
        TooLarge,   // more bytes than the reader takes; none were kept
        Unreadable, // there, but it cannot be read; Reason says why
    };

    // Reads the file when it holds at most maxSize bytes.
    explicit PlayerFile(std::string path, uint64_t maxSize = std::numeric_limits<uint64_t>::max());

    Status GetStatus() const { return m_status; }
    bool IsUnreadable() const { return m_status == Status::Unreadable; }
    const std::string& Bytes() const { return m_bytes; }
    // The system's words, or "it is not a plain file".
    const std::string& Reason() const { return m_reason; }
    // Logs, and tells the player once a run (core::Notices), that the file is left untouched.
    void TellUnreadable() const;

    // The name a damaged file is kept under: "<path>.damaged".
    static std::string DamagedName(const std::string& path);
    // Keeps the bytes as the damaged copy of the file, unless that copy holds them already (a
    // file found damaged at every visit is copied once); true when the copy holds them.
    static bool KeepDamagedCopy(const std::string& path, const std::string& bytes);
    // Moves the file itself to its damaged name, for a file too large to copy at every visit.
    static bool MoveToDamaged(const std::string& path);

private:
    void ReadFrom(int descriptor, uint64_t size, uint64_t maxSize);
    void Refuse(std::string reason);

    std::string m_path;
    Status m_status = Status::Missing;
    std::string m_bytes;
    std::string m_reason;
};

} // namespace io
