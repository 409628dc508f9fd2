#include "players/Users.h"

#include "players/AddUserFunctor.h"
#include "players/DeleteUserFunctor.h"
#include "players/SelectUserFunctor.h"
#include "vesk/core/FunctorRegistry.h"
#include "vesk/io/AtomicFile.h"
#include "vesk/io/BinaryReader.h"
#include "vesk/io/BinaryWriter.h"
#include "vesk/io/MemoryStream.h"
#include "vesk/io/PlayerFile.h"
#include "vesk/io/SaveFolder.h"

#include <algorithm>
#include <set>

namespace players
{
namespace
{
// The file stores the revision as an int32.
constexpr uint32_t kMaxRevision = 0x7FFFFFFF;

template <class Functor> core::FunctorRegistry::Factory FactoryOf()
{
    return [](const std::string& /*argument*/)
    { return core::ptr<core::Functor>(core::make_ptr<Functor>()); };
}

core::ptr<io::IStream> StreamOver(const std::string& bytes)
{
    return core::ptr<io::IStream>(
        new io::MemoryStream(bytes.data(), static_cast<uint32_t>(bytes.size()), Users::FileName));
}
} // namespace

Users::Users()
{
    Sync();
}

Users::~Users()
{
    Sync();
}

std::string Users::Path()
{
    return io::SaveFolder::PathOf(FileName);
}

void Users::RegisterFunctors()
{
    core::FunctorRegistry& registry = core::FunctorRegistry::Get();
    registry.RegisterFactory(AddUserFunctor::Name, FactoryOf<AddUserFunctor>());
    registry.RegisterFactory(DeleteUserFunctor::Name, FactoryOf<DeleteUserFunctor>());
    registry.RegisterFactory(SelectUserFunctor::Name, FactoryOf<SelectUserFunctor>());
}

core::ptr<User> Users::Find(const std::string& name) const
{
    for (const core::ptr<User>& user : m_profiles)
        if (user->name == name)
            return user;
    return {};
}

std::vector<std::string> Users::GetNames() const
{
    std::vector<std::string> names;
    names.reserve(m_profiles.size());
    for (const core::ptr<User>& user : m_profiles)
        names.push_back(user->name);
    return names;
}

void Users::Add(const core::ptr<User>& user)
{
    if (!user || Find(user->name))
        return;
    m_profiles.push_back(user);
    Select(user->name);
    Changed();
}

void Users::Delete(const std::string& name)
{
    const auto found =
        std::find_if(m_profiles.begin(), m_profiles.end(),
                     [&](const core::ptr<User>& user) { return user->name == name; });
    if (found != m_profiles.end())
    {
        const bool wasSelected = m_selected && *found == m_selected;
        m_profiles.erase(found);
        if (wasSelected)
            m_selected = m_profiles.empty() ? core::ptr<User>() : m_profiles.front();
    }
    Changed();
}

void Users::Select(const std::string& name)
{
    if (m_selected && m_selected->name == name)
        return;
    if (const core::ptr<User> user = Find(name))
        m_selected = user;
    Changed();
}

void Users::Commit()
{
    Changed();
}

void Users::Changed()
{
    // The file stores an int32: past it the count starts again, and memory is saved as the newer
    // state whatever revision the file holds.
    if (m_revision >= kMaxRevision)
    {
        m_revision = 0;
        m_renumbered = true;
    }
    ++m_revision;
    Sync();
}

void Users::Sync()
{
    std::optional<Contents> file = ReadFile();
    if (!file)
        return; // memory keeps its changes; the file stays as it is
    const uint32_t fileRevision = RevisionToCompare(*file);
    if (m_revision != fileRevision)
        observers.NotifyAll();
    // An observer may have changed the store meanwhile: memory's revision is taken again.
    if (m_renumbered || m_revision > fileRevision)
        m_renumbered = !Save();
    else if (m_revision < fileRevision)
        Load(std::move(*file));
}

uint32_t Users::ReadFileRevision() const
{
    return Parse(io::PlayerFile(Path()).Bytes()).revision;
}

std::optional<Users::Contents> Users::ReadFile() const
{
    const io::PlayerFile file(Path());
    if (file.IsUnreadable())
    {
        file.TellUnreadable();
        return std::nullopt;
    }
    if (file.Bytes().empty())
        return Contents{0, {}, {}, true}; // nothing saved yet
    Contents contents = Parse(file.Bytes());
    if (!contents.whole &&
        !file.KeepAside("is damaged",
                        "whole profiles kept: " + std::to_string(contents.profiles.size())))
        return std::nullopt;
    return contents;
}

uint32_t Users::RevisionToCompare(const Contents& contents)
{
    return contents.whole ? contents.revision : std::max(contents.revision, 1u);
}

void Users::Load(Contents contents)
{
    m_revision = RevisionToCompare(contents);
    // The file's profiles take the place of memory's, so the selection starts anew; selecting the
    // stored name is therefore always a change, and the file is written back one revision up.
    m_profiles = std::move(contents.profiles);
    m_selected.Reset();
    Select(contents.selectedName);
}

Users::Contents Users::Parse(const std::string& bytes)
{
    Contents contents;
    io::BinaryReader reader(StreamOver(bytes));
    const uint32_t revision = reader.ReadUInt();
    if (reader.Failed())
        return contents;
    // The store never writes a revision of 0 or past the int32 the format stores: a file of one
    // is damaged, yet its profiles may be whole.
    const bool revisionSound = revision > 0 && revision <= kMaxRevision;
    contents.revision = revisionSound ? revision : 0;
    const uint32_t count = reader.ReadUInt();
    std::set<std::string> names;
    bool repeated = false;
    // Every profile takes at least eight bytes, so a count beyond the data ends in a failed read
    // within the file's length.
    for (uint32_t i = 0; i < count && !reader.Failed(); ++i)
    {
        auto user = core::make_ptr<User>();
        user->Read(reader);
        if (reader.Failed())
            break;
        if (names.insert(user->name).second)
            contents.profiles.push_back(user);
        else
            repeated = true;
    }
    if (count > 0)
        contents.selectedName = reader.ReadString();
    contents.whole = revisionSound && !reader.Failed() && reader.Remaining() == 0 && !repeated;
    return contents;
}

bool Users::Save() const
{
    auto file = core::make_ptr<io::AtomicFile>(Path());
    io::BinaryWriter writer(file);
    writer.WriteUInt(m_revision);
    writer.WriteUInt(static_cast<uint32_t>(m_profiles.size()));
    for (const core::ptr<User>& user : m_profiles)
        user->Write(writer);
    // With nothing selected the first profile stands in, so the next start selects it.
    if (m_selected)
        writer.WriteString(m_selected->name);
    else if (!m_profiles.empty())
        writer.WriteString(m_profiles.front()->name);
    return file->CommitOrWarn();
}

} // namespace players
