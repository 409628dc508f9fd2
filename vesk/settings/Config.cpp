#include "vesk/settings/Config.h"

#include "vesk/core/Convert.h"
#include "vesk/core/Log.h"
#include "vesk/io/AtomicFile.h"
#include "vesk/io/PlayerFile.h"
#include "vesk/io/ReadAll.h"

namespace settings
{

namespace
{
// A line break would split the entry and a zero byte ends the file for the reader, so both are
// stored as blanks: what the store holds is what the next run reads.
std::string Flattened(std::string text)
{
    for (char& c : text)
        if (c == '\r' || c == '\n' || c == '\0')
            c = ' ';
    return text;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The reader trims blanks around a key, ends it at the first "=", and skips "#" lines and empty
// keys; any such key would be lost or read back as another one.
bool KeySurvivesReload(const std::string& key)
{
    return !key.empty() && key.find('=') == std::string::npos && key.front() != '#' &&
           !IsBlank(key.front()) && !IsBlank(key.back());
}

// The reader trims blanks and line ends around a value and drops a leading double quote and then
// a trailing one; quoting such a value makes it read back exactly.
std::string FileText(const core::Value& value)
{
    const std::string text = Flattened(value.AsString());
    if (text.empty())
        return text;
    const bool trimmedOnRead = IsBlank(text.front()) || IsBlank(text.back());
    if (trimmedOnRead || text.front() == '"')
        return '"' + text + '"';
    return text;
}

// A carriage return inside a line reads as a blank, as it is stored from Set. False for a line the
// reader cannot take: neither blank, nor a comment, nor a key and its value.
bool ParseLine(const std::string& rawLine, std::map<std::string, core::Value>& entries)
{
    const std::string line = Flattened(rawLine);
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#')
        return true;
    const size_t equals = line.find('=', start);
    if (equals == std::string::npos)
        return false;
    std::string key = line.substr(start, equals - start);
    key.erase(key.find_last_not_of(" \t") + 1);

    std::string value = line.substr(equals + 1);
    const size_t first = value.find_first_not_of(" \t");
    value = first == std::string::npos
                ? std::string()
                : value.substr(first, value.find_last_not_of(" \t") - first + 1);
    if (!value.empty() && value.front() == '"')
    {
        value.erase(0, 1);
        if (!value.empty() && value.back() == '"')
            value.pop_back();
    }

    if (key.empty())
        return false;
    entries[key] = core::Value(value);
    return true;
}
} // namespace

Config::Config()
{
    Load();
}

Config::~Config()
{
    Write();
}

core::Value Config::Get(const std::string& key) const
{
    const auto entry = m_entries.find(Flattened(key));
    return entry == m_entries.end() ? core::Value() : entry->second;
}

void Config::Set(const std::string& key, const core::Value& value)
{
    const std::string fileKey = Flattened(key);
    if (!KeySurvivesReload(fileKey))
    {
        core::Log::Get().Printf("Warning: config key \"%s\" cannot be saved and is ignored",
                                fileKey.c_str());
        return;
    }
    if (value.GetType() == core::Value::STRING)
        m_entries[fileKey] = core::Value(Flattened(value.AsString()));
    else
        m_entries[fileKey] = value;
    Write();
}

void Config::Load()
{
    const io::PlayerFile file(s_fileName, MaxFileSize);
    switch (file.GetStatus())
    {
    case io::PlayerFile::Status::Missing:
        return;
    case io::PlayerFile::Status::Unreadable:
        m_leftFile = s_fileName;
        file.TellUnreadable();
        return;
    case io::PlayerFile::Status::TooLarge:
        if (!file.KeepAside("is too large to be a configuration", "the defaults are used"))
            m_leftFile = s_fileName;
        return;
    case io::PlayerFile::Status::Read:
        break;
    }
    if (!ParseText(file.Bytes()) &&
        !file.KeepAside("holds lines that are no settings", "the settings read from it are used"))
        m_leftFile = s_fileName;
}

bool Config::Parse(core::ptr<io::IStream> stream)
{
    if (!stream || !stream->IsOpen())
        return true;
    stream->Seek(0);
    return ParseText(io::ReadAll(*stream));
}

bool Config::ParseText(const std::string& bytes)
{
    // A zero byte ends the text for the reader: what follows it is lost.
    const size_t zero = bytes.find('\0');
    bool whole = zero == std::string::npos;
    for (const std::string& line : core::Split(bytes.substr(0, zero), "\n"))
        whole = ParseLine(line, m_entries) && whole;
    return whole;
}

void Config::Save(core::ptr<io::IStream> stream) const
{
    if (!stream || !stream->IsOpen())
        return;
    for (const auto& [key, value] : m_entries)
    {
        const std::string line = key + " = " + FileText(value) + "\r\n";
        stream->Write(line.data(), static_cast<uint32_t>(line.size()));
    }
}

void Config::SetFileName(const std::string& fileName)
{
    s_fileName = fileName;
}

void Config::Write() const
{
    if (s_fileName == m_leftFile)
        return;
    const auto file = core::make_ptr<io::AtomicFile>(s_fileName);
    Save(file);
    file->CommitOrWarn();
}

} // namespace settings
