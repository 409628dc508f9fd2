#include "app/shell/LocaleLanguage.h"

#include <cstdlib>

namespace app
{
namespace
{

constexpr const char* kBaseLanguage = "en";

// The locale that decides the language of messages, by the POSIX order of precedence.
std::string MessagesLocale()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && *value)
            return value;
    return {};
}

// "language[_territory][.codeset][@modifier]": the language part when it is a plain lower-case
// code, so that nothing from the environment reaches a file name but letters.
std::string LanguageOf(const std::string& locale)
{
    const std::string language = locale.substr(0, locale.find_first_of("_.@"));
    if (language.size() < 2 || language.size() > 3)
        return {};
    for (char c : language)
        if (c < 'a' || c > 'z')
            return {};
    return language;
}

} // namespace

std::string LocaleLanguage(const std::function<bool(const std::string&)>& shipped)
{
    const std::string language = LanguageOf(MessagesLocale());
    return !language.empty() && shipped(language) ? language : kBaseLanguage;
}

} // namespace app
