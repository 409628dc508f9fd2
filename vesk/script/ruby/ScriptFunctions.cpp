/*
 * Keeps the table of global script functions and defines them in the interpreter.
 * DefineScriptFunctions defines every row in table order and then sets a flag. AddScriptFunctions
 * inserts new rows after a named row, and once that flag is set it also defines each row at once.
 * Rows added before or after the interpreter starts therefore both end up defined.
 */
#include "vesk/script/ruby/ScriptFunctions.h"

#include "vesk/script/ruby/Binding.h"
#include "vesk/script/ruby/CoreFunctions.h"
#include "vesk/script/ruby/DeviceFunctions.h"
#include "vesk/script/ruby/ScreenFunctions.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace script
{

namespace
{

// Every function with the argument count its scripts call it with, in the order of definition;
// the program puts its own among them.
std::vector<Binding>& Table()
{
    // The table is a function-local static built on first use, so AddScriptFunctions can insert
    // rows before DefineScriptFunctions runs, whatever the order in which files are initialized.
    static std::vector<Binding> table = {
        {"log", RUBY_METHOD_FUNC(Log), 1},
        {"gui_load", RUBY_METHOD_FUNC(GuiLoad), 1},
        {"gui_load_nc", RUBY_METHOD_FUNC(GuiLoadNc), 1},
        {"gui_clear", RUBY_METHOD_FUNC(GuiClear), 0},
        {"gui_push", RUBY_METHOD_FUNC(GuiPush), 0},
        {"gui_pop", RUBY_METHOD_FUNC(GuiPop), 0},
        {"gui_drop", RUBY_METHOD_FUNC(GuiDrop), 0},
        {"window_enable", RUBY_METHOD_FUNC(WindowEnable), 1},
        {"window_disable", RUBY_METHOD_FUNC(WindowDisable), 1},
        {"window_show", RUBY_METHOD_FUNC(WindowShow), 1},
        {"window_hide", RUBY_METHOD_FUNC(WindowHide), 1},
        {"window_set_handler_code", RUBY_METHOD_FUNC(WindowSetHandlerCode), 3},
        {"call_functor", RUBY_METHOD_FUNC(CallFunctor), 1},
        {"snd_set_volume", RUBY_METHOD_FUNC(SndSetVolume), 1},
        {"snd_get_volume", RUBY_METHOD_FUNC(SndGetVolume), 0},
        {"snd_mute", RUBY_METHOD_FUNC(SndMute), 0},
        {"snd_unmute", RUBY_METHOD_FUNC(SndUnmute), 0},
        {"sfx_set_volume", RUBY_METHOD_FUNC(SfxSetVolume), 1},
        {"sfx_get_volume", RUBY_METHOD_FUNC(SfxGetVolume), 0},
        {"music_set_volume", RUBY_METHOD_FUNC(MusicSetVolume), 1},
        {"music_get_volume", RUBY_METHOD_FUNC(MusicGetVolume), 0},
        {"music_play", RUBY_METHOD_FUNC(MusicPlay), 1},
        {"music_play_nl", RUBY_METHOD_FUNC(MusicPlayNl), 1},
        {"sound_play", RUBY_METHOD_FUNC(SoundPlay), 1},
        {"sound_play_v", RUBY_METHOD_FUNC(SoundPlayV), 2},
        {"video_set_fullscreen", RUBY_METHOD_FUNC(VideoSetFullscreen), 1},
        {"context_get", RUBY_METHOD_FUNC(ContextGet), 1},
        {"context_set", RUBY_METHOD_FUNC(ContextSet), 2},
        {"config_get", RUBY_METHOD_FUNC(ConfigGet), 1},
        {"config_set", RUBY_METHOD_FUNC(ConfigSet), 2},
        {"localize", RUBY_METHOD_FUNC(Localize), 1},
        {"clock_now", RUBY_METHOD_FUNC(ClockNow), 0},
    };
    return table;
}

// Only DefineScriptFunctions sets this flag. Until then, added rows wait in the table and are
// defined with the rest.
bool defined = false;

void Define(const Binding& binding)
{
    (rb_define_global_function)(binding.name, binding.function, binding.arity); // no macro
}

std::vector<Binding>::iterator Find(const char* name)
{
    std::vector<Binding>& table = Table();
    // Names are compared byte for byte, and the first matching row is returned.
    return std::find_if(table.begin(), table.end(),
                        [name](const Binding& binding)
                        { return std::strcmp(binding.name, name) == 0; });
}

} // namespace

void DefineScriptFunctions()
{
    for (const Binding& binding : Table())
        Define(binding);
    defined = true;
}

void AddScriptFunctions(const char* after, std::initializer_list<Binding> rows)
{
    std::vector<Binding>& table = Table();
    auto place = Find(after);
    // An unknown after name leaves place at the end, so the new rows are appended.
    place = place == table.end() ? place : place + 1;
    for (const Binding& row : rows)
    {
        // A name already in the table is skipped rather than replaced, so its function and arity
        // stay as first given. A name repeated within rows is also skipped after its first
        // insertion.
        if (Find(row.name) != table.end())
            continue;
        // The insert invalidates iterators, so place is taken again from its result. The +1 keeps
        // the rows in their given order: adding a and b after "log" gives log, a, b, gui_load.
        place = table.insert(place, row) + 1;
        if (defined)
            Define(row);
    }
}

} // namespace script
