#pragma once

#include "vesk/core/WorkerPool.h"
#include "vesk/io/PendingFile.h"

#include <cstddef>
#include <deque>
#include <future>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace app
{

// The entries of the preload list requested one by one in list order, each from the cache its
// last four characters choose, while the pictures and sounds of the entries after it decode on
// worker threads. Their files are read on this thread ahead of their turn; what that reading logs
// is held back and written at the entry's turn, so the log and the caches read as if every entry
// were loaded whole at its turn.
class PreloadQueue
{
public:
    // ahead: how many entries may be read and decoding at once, bounding the memory they hold.
    PreloadQueue(std::vector<std::string> entries, size_t workers, size_t ahead = 32);
    ~PreloadQueue();
    PreloadQueue(const PreloadQueue&) = delete;
    PreloadQueue& operator=(const PreloadQueue&) = delete;

    bool Done() const { return m_next == m_entries.size(); }
    // Whether LoadNext would find the next entry decoded, or an entry it loads on this thread.
    bool NextReady();
    // Requests the next entry; the result stays in its cache.
    void LoadNext();

private:
    enum class Kind
    {
        Xml,
        Sample,
        Texture,
    };
    struct Ahead
    {
        size_t index;
        std::vector<std::string> lines;
        std::unique_ptr<io::PendingFile> file;
        std::future<void> decoded;
    };

    static Kind KindOf(const std::string& entry);
    // Reads and starts decoding entries after the next one, up to the bound.
    void ReadAhead();
    // True when the entry's turn would load it anew: not held, not loaded every time, not ahead.
    bool WouldLoad(Kind kind, const std::string& entry) const;
    void Finish(Kind kind, Ahead ahead);

    std::vector<std::string> m_entries;
    size_t m_ahead;
    size_t m_next = 0;
    size_t m_looked = 0; // entries before it have been looked at by ReadAhead
    std::deque<Ahead> m_reading;
    std::set<std::pair<Kind, std::string>> m_readNames;
    // Last, so that its workers are joined before the files they decode go.
    core::WorkerPool m_pool;
};

} // namespace app
