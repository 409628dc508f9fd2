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
    // The system's words, or kNotPlain.
    const std::string& Reason() const { return m_reason; }
    // Logs, and tells the player once a run (core::Notices), that the file is left untouched.
    void TellUnreadable() const;

    // Why anything but a plain file (a folder, a pipe, a device) is refused; the writers of the
    // player's files give it too.
    static constexpr const char* kNotPlain = "it is not a plain file";
    // How many copies of a damaged file are kept beside it, at the most.
    static constexpr int kMaxDamagedCopies = 100;
    // The name of a damaged file's copy of that number: "<file>.damaged" for 0, else
    // "<file>.damaged.<number>"; beside the file a symbolic link names (AtomicFile::TargetOf).
    static std::string DamagedName(const std::string& path, int number = 0);
    // For a file its store cannot take whole (bytes it cannot read, or TooLarge): keeps it under
    // the first damaged name nothing takes (moved there unread when TooLarge), unless a copy holds
    // its bytes already, and tells the player once a run (core::Notices) what is wrong with it
    // (problem: "is damaged") and what the store uses of it (used). An earlier copy is never
    // replaced. False when no copy could be kept: the store must then leave the file as it is,
    // which the player is told instead.
    bool KeepAside(const std::string& problem, const std::string& used) const;

private:
    void ReadFrom(int descriptor, uint64_t size, uint64_t maxSize);
    void Refuse(std::string reason);
    // target: the file a save replaces (AtomicFile::TargetOf); the copies go beside it.
    bool MoveAside(const std::string& target, std::string& aside, std::string& reason) const;
    bool CopyAside(const std::string& target, std::string& aside, std::string& reason) const;

    std::string m_path;
    Status m_status = Status::Missing;
    std::string m_bytes;
    std::string m_reason;
};

} // namespace io
