#pragma once

#include "vesk/core/Singleton.h"
#include "vesk/core/Value.h"
#include "vesk/core/ptr.h"

#include <cstdint>
#include <map>
#include <string>

namespace io
{
class IStream;
}

namespace settings
{

// The user's settings between runs, kept in a "key = value" text file that is replaced whole after
// every change (a failed write keeps the old file, with a warning). The store does not interpret
// keys: each reader picks the type it reads.
class Config : public core::Singleton<Config>
{
public:
    Config();
    // Writes the file once more.
    ~Config();
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;

    // The service itself (Singleton::Get), beside the value lookup of the same name.
    using core::Singleton<Config>::Get;
    // UNSET when absent.
    core::Value Get(const std::string& key) const;
    // Stores the value and rewrites the file, even when nothing changed. Line breaks and zero
    // bytes in the key or the text become blanks; a key the file could not give back (empty,
    // holding "=", starting with "#", with blank ends) is refused with a warning.
    void Set(const std::string& key, const core::Value& value);

    // Reads the file without waiting on it (io::PlayerFile). A file over MaxFileSize is no
    // configuration: it is moved aside as "<file>.damaged" with a warning, and the store starts
    // from nothing. A file holding lines the reader cannot take is copied there, and the lines it
    // can take are used. A file that cannot be read (the player is told once), or that could not
    // be kept aside, is never written: changes stay in memory.
    void Load();
    // Adds the stream's entries; a later line wins over earlier ones and over what is held. False
    // when a line could not be taken: neither blank, nor a "#" comment, nor "key = value" with a
    // key; or when a zero byte cut the text short.
    bool Parse(core::ptr<io::IStream> stream);
    // One line per entry in key order; a value that would read back differently is quoted.
    void Save(core::ptr<io::IStream> stream) const;

    // Shared by every store; used from the next load and write on.
    static void SetFileName(const std::string& fileName);
    static constexpr uint64_t MaxFileSize = 1024 * 1024;
    static const std::string& FileName() { return s_fileName; }

private:
    bool ParseText(const std::string& bytes);
    void Write() const;

    std::map<std::string, core::Value> m_entries;
    // The file Load had to leave as it is; never written.
    std::string m_leftFile;
    static inline std::string s_fileName = "config.cfg";
};

} // namespace settings
