// A score file read as a table reads it: at most ten entries, best first, none of score 0, and
// the table written back in the file's form reads back the same.

#include "fuzz/support/ByteSink.h"
#include "fuzz/support/Check.h"
#include "players/ScoreTable.h"
#include "vesk/core/Calendar.h"
#include "vesk/io/BinaryWriter.h"

namespace
{
std::string Written(const players::ScoreTable& table)
{
    auto sink = core::make_ptr<fuzz::ByteSink>();
    io::BinaryWriter writer(sink);
    table.Write(writer);
    return sink->Bytes();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    // Records of time 0 are dated now: one fixed now keeps runs repeatable.
    core::Calendar::SetSource([] { return 1700000000u; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    players::ScoreTable table;
    table.Read(std::string(reinterpret_cast<const char*>(data), size));
    fuzz::Check(table.Count() <= players::ScoreTable::kCapacity, "at most ten entries");
    for (uint32_t i = 0; i < table.Count(); ++i)
    {
        fuzz::Check(table.GetEntry(i)->score > 0, "no entry of score 0");
        fuzz::Check(table.GetEntry(i)->time > 0, "every entry is dated");
        fuzz::Check(i == 0 || table.GetEntry(i - 1)->score >= table.GetEntry(i)->score,
                    "best first");
    }

    const std::string written = Written(table);
    players::ScoreTable again;
    fuzz::Check(again.Read(written), "a written table reads back whole");
    fuzz::Check(Written(again) == written, "a written table reads back the same");
    return 0;
}
