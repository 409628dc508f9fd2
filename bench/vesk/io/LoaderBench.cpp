// Opening and reading every file of a data set: loose files against the entries of one pack.
// The files are small, as the game's XML, sprite and effect files are; the page cache is warm, so
// the difference is the cost of opening, not of the disk.

#include "vesk/io/File.h"
#include "vesk/io/FileSystemSource.h"
#include "vesk/io/Loader.h"
#include "vesk/io/MemoryStream.h"
#include "vesk/io/PakFile.h"
#include "vesk/io/PakFileSource.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// A few thousand files of 100 bytes to 4 KiB in a temporary folder, loose and packed, made once.
class DataSet
{
public:
    static constexpr int kFiles = 3000;

    static DataSet& Get()
    {
        static DataSet set;
        return set;
    }

    ~DataSet()
    {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }

    const std::string& Root() const { return m_root; } // ends with "/"
    const std::vector<std::string>& Names() const { return m_names; }
    std::string PackPath() const { return m_root + "data.pak"; }
    uint64_t Bytes() const { return m_bytes; }

private:
    DataSet()
    {
        std::string pattern = (fs::temp_directory_path() / "vesk-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder");
        m_root = pattern + "/";

        std::mt19937 random(7);
        std::uniform_int_distribution<int> size(100, 4096);
        std::vector<std::string> contents;
        for (int i = 0; i < kFiles; ++i)
        {
            const std::string name =
                "data/set" + std::to_string(i % 20) + "/file" + std::to_string(i) + ".xml";
            std::string bytes(static_cast<size_t>(size(random)), char('a' + i % 26));
            fs::create_directories(fs::path(m_root + name).parent_path());
            std::ofstream(m_root + name, std::ios::binary) << bytes;
            m_names.push_back(name);
            m_bytes += bytes.size();
            contents.push_back(std::move(bytes));
        }

        io::PakFile pack;
        for (size_t i = 0; i < m_names.size(); ++i)
            pack.Add(m_names[i], core::make_ptr<io::MemoryStream>(
                                     contents[i].data(), uint32_t(contents[i].size()), m_names[i]));
        if (!pack.Save(core::make_ptr<io::File>(PackPath(), io::File::MODE_WRITE)))
            throw std::runtime_error("cannot write the pack");
    }

    std::string m_root;
    std::vector<std::string> m_names;
    uint64_t m_bytes = 0;
};

template <class OpenFn> void ReadEvery(benchmark::State& state, OpenFn open)
{
    const DataSet& set = DataSet::Get();
    std::vector<char> buffer(8192);
    for (auto _ : state)
    {
        for (const std::string& name : set.Names())
        {
            core::ptr<io::IStream> stream = open(name);
            const uint32_t size = stream->Size();
            benchmark::DoNotOptimize(stream->Read(buffer.data(), size));
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(set.Names().size()));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(set.Bytes()));
}

void LooseFiles(benchmark::State& state)
{
    io::FileSystemSource source(DataSet::Get().Root());
    ReadEvery(state, [&](const std::string& name) { return source.Open(name); });
}
BENCHMARK(LooseFiles)->Unit(benchmark::kMillisecond);

void PackEntries(benchmark::State& state)
{
    io::PakFile pack;
    pack.Load(core::make_ptr<io::File>(DataSet::Get().PackPath(), io::File::MODE_READ), false);
    ReadEvery(state, [&](const std::string& name) { return pack.Open(name); });
}
BENCHMARK(PackEntries)->Unit(benchmark::kMillisecond);

// The program's own path: every name is first tried as a loose file, which is missing, then
// found in the pack.
void PackEntriesThroughTheLoader(benchmark::State& state)
{
    io::Loader loader;
    loader.AddSource(core::make_ptr<io::PakFileSource>(
        core::make_ptr<io::File>(DataSet::Get().PackPath(), io::File::MODE_READ)));
    ReadEvery(state, [&](const std::string& name) { return loader.Open(name); });
}
BENCHMARK(PackEntriesThroughTheLoader)->Unit(benchmark::kMillisecond);

void LoadingThePackDirectory(benchmark::State& state)
{
    for (auto _ : state)
    {
        io::PakFile pack;
        pack.Load(core::make_ptr<io::File>(DataSet::Get().PackPath(), io::File::MODE_READ), false);
        benchmark::DoNotOptimize(pack.DataStart());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * DataSet::kFiles);
}
BENCHMARK(LoadingThePackDirectory)->Unit(benchmark::kMillisecond);
} // namespace
