/*
 * Reads configuration values that a player may have edited and checks them where they are used.
 * Number parses a whole number and clamps it to a range. ShippedFile turns a key's text into a
 * data file path and accepts it only when NameIn finds a plain name in it and the loader can open
 * it. A rejected value logs one warning and gives the fallback or "".
 */
#include "app/shell/CheckedConfig.h"

#include "vesk/core/Log.h"
#include "vesk/core/Value.h"
#include "vesk/io/Loader.h"
#include "vesk/settings/Config.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace app
{
namespace
{

bool IsNameCharacter(unsigned char c)
{
    return std::isalnum(c) || c == '_' || c == '-';
}

} // namespace

int CheckedConfig::Number(const std::string& key, int low, int high, int fallback)
{
    const core::Value value = settings::Config::Get().Get(key);
    if (value.GetType() == core::Value::UNSET)
        return fallback;
    const std::string text = value.AsString();
    long long number = 0;
    // Parsing into long long lets values beyond int still parse; trailing text such as "12px"
    // leaves end short of the text's end, so it is rejected like an empty text.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || end != text.data() + text.size() ||
        (error != std::errc() && error != std::errc::result_out_of_range))
    {
        core::Log::Get().Printf("Warning: config \"%s\" is no number; %d is used", key.c_str(),
                                fallback);
        return fallback;
    }
    // A number too large even for long long still counts as a number: a leading '-' makes it low,
    // anything else high, so "99999999999999999999" with range 0 to 1000 gives 1000.
    if (error == std::errc::result_out_of_range)
        number = text.front() == '-' ? low : high;
    if (number < low || number > high)
    {
        // Example: "5000" for range 0 to 1000 is clamped to 1000 and logged once.
        const int clamped = static_cast<int>(std::clamp<long long>(number, low, high));
        core::Log::Get().Printf("Warning: config \"%s\" is beyond %d to %d; %d is used",
                                key.c_str(), low, high, clamped);
        return clamped;
    }
    return static_cast<int>(number);
}

std::string CheckedConfig::NameIn(const std::string& file, const std::string& folder,
                                  const std::string& extension)
{
    // The strict size test keeps the name at least one character long; a text that does not start
    // with the folder or end with the extension gives "".
    if (file.size() <= folder.size() + extension.size() || file.compare(0, folder.size(), folder) ||
        file.compare(file.size() - extension.size(), extension.size(), extension))
        return {};
    const std::string name =
        file.substr(folder.size(), file.size() - folder.size() - extension.size());
    // A '/' or '.' in the middle empties the result, so the name cannot reach outside the folder.
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return IsNameCharacter(static_cast<unsigned char>(c)); })
               ? name
               : std::string();
}

std::string CheckedConfig::ShippedFile(const std::string& key, const std::string& folder,
                                       const std::string& extension, Form form)
{
    const core::Value value = settings::Config::Get().Get(key);
    if (value.GetType() == core::Value::UNSET)
        return {};
    const std::string text = value.AsString();
    // Name turns "de" into folder + "de" + extension; FileName takes the stored text whole, and
    // NameIn then checks that it lies in the folder.
    const std::string file = form == Form::Name ? folder + text + extension : text;
    if (!NameIn(file, folder, extension).empty() && io::Loader::Get().Open(file))
        return file;
    core::Log::Get().Printf("Warning: config \"%s\" names nothing the game ships; the default is "
                            "used",
                            key.c_str());
    return {};
}

} // namespace app
