/*
 * Sets up and tears down the data-tree fixture. The constructor moves the process into DATA_TREE
 * and points the configuration, effect registry, font and sample caches and frame clock at it; the
 * destructor undoes the directory and configuration changes. The static helpers look at the tree
 * by path, and Problems turns captured log lines into failures.
 */
#include "tests/data/DataTree.h"

#include "vesk/audio/SampleCache.h"
#include "vesk/core/Clock.h"
#include "vesk/effects/EffectFactory.h"
#include "vesk/effects/game/RegisterEffects.h"
#include "vesk/render/FontCache.h"
#include "vesk/settings/Config.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace test
{

// The old directory is saved in the initialiser, before the body changes it, so the destructor can
// return to it.
DataTree::DataTree() : m_previousDirectory(fs::current_path().string())
{
    // Changed first, so relative names and the data/ base paths resolve inside the tree.
    fs::current_path(DATA_TREE);
    settings::Config::SetFileName(m_settings.File("config.cfg"));
    effects::RegisterEffects();
    render::FontCache::Get().SetBasePath("data/fonts/");
    audio::SampleCache::Get().SetBasePath("data/sfx/");
    core::Clock::Get().Update();
}

DataTree::~DataTree()
{
    settings::Config::Destroy(); // writes its file while the folder still exists
    settings::Config::SetFileName("config.cfg");
    fs::current_path(m_previousDirectory);
}

std::vector<std::string> DataTree::Files(const std::string& folder, const std::string& ending)
{
    std::vector<std::string> names;
    for (const auto& item : fs::recursive_directory_iterator(fs::path(DATA_TREE) / folder))
    {
        // generic_string uses forward slashes, matching names such as data/effects/x.xml.
        const std::string name = fs::relative(item.path(), DATA_TREE).generic_string();
        if (item.is_regular_file() && name.size() >= ending.size() &&
            name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
            names.push_back(name);
    }
    // Directory iteration order is unspecified, so the list is sorted to keep results stable.
    std::sort(names.begin(), names.end());
    return names;
}

bool DataTree::Exists(const std::string& name)
{
    return fs::is_regular_file(fs::path(DATA_TREE) / name);
}

std::vector<std::string> DataTree::Problems() const
{
    const std::string kLoad = "LOAD: ";
    std::vector<std::string> problems;
    for (const std::string& line : m_log.Lines())
    {
        if (line.find("Error") != std::string::npos || line.find("Warning") != std::string::npos)
            problems.push_back(line);
        else if (line.compare(0, kLoad.size(), kLoad) == 0 && !Exists(line.substr(kLoad.size())))
            problems.push_back("missing: " + line);
    }
    return problems;
}

void DataTree::Advance(uint32_t milliseconds)
{
    m_clock.Advance(milliseconds);
    // Clears the recorded render calls, so each step's calls are seen on their own.
    m_render.ClearCalls();
    core::Clock::Get().Update();
}

} // namespace test
