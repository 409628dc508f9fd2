/*
 * Checks how LocaleLanguage picks a language from the environment. LC_ALL, LC_MESSAGES and LANG
 * are tried in that order, and the first that is set and not empty decides. The part before "_",
 * "." or "@" is used when the given predicate accepts it, and "en" otherwise. For example, LC_ALL
 * "fr_FR.UTF-8" yields "en" even though the two variables after it say "de".
 */
#include "app/shell/LocaleLanguage.h"

#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <string>

namespace test
{
namespace
{

// The predicate accepts only "de" and "en", so "fr" and malformed names such as "DE" or "../de"
// fall back to "en".
bool Shipped(const std::string& language)
{
    return language == "de" || language == "en";
}

TEST(LocaleLanguage, TheFirstLocaleSetNamesTheLanguageWhenTheGameShipsIt)
{
    const struct
    {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* language;
    } cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", "de"},
        {nullptr, nullptr, "de_AT@euro", "de"},
        {nullptr, nullptr, "de", "de"},
        {nullptr, nullptr, "fr_FR.UTF-8", "en"},
        {nullptr, nullptr, "en_GB.UTF-8", "en"},
        {nullptr, "de_CH.UTF-8", "fr_FR.UTF-8", "de"},
        {"fr_FR.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8", "en"},
        {"", "", "de_DE.UTF-8", "de"}, // empty counts as unset
        {nullptr, nullptr, "C", "en"},
        {nullptr, nullptr, "POSIX", "en"},
        {nullptr, nullptr, "C.UTF-8", "en"},
        {nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, "DE_de", "en"},
        {nullptr, nullptr, "../de", "en"},
        {nullptr, nullptr, "de/../../x", "en"},
    };
    for (const auto& c : cases)
    {
        ScopedEnv env;
        // A null value unsets the variable, so one inherited from the test's environment cannot
        // decide a case.
        const auto set = [&env](const char* name, const char* value)
        { value ? env.Set(name, value) : env.Unset(name); };
        set("LC_ALL", c.lcAll);
        set("LC_MESSAGES", c.lcMessages);
        set("LANG", c.lang);
        // On failure, the message lists the three values in order, with "-" for an unset one.
        EXPECT_EQ(app::LocaleLanguage(Shipped), c.language)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

} // namespace
} // namespace test
