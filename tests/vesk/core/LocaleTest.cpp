/*
 * Checks that the core text conversions give identical results whether the process runs in the
 * classic C locale or in one with a decimal comma. The CommaLocale fixture saves the C locale,
 * LOCPATH and the C++ global locale, installs CommaPunct for C++ streams, and restores all three
 * in TearDown. Results() runs every parse and format path over a fixed set of inputs and yields
 * one string per input. The test computes it once as a baseline, again under the comma locales,
 * and compares the two lists whole.
 */
#include "tests/support/TempDir.h"
#include "vesk/core/Convert.h"
#include "vesk/core/Value.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale>

namespace
{

// Numbers in C++ streams get a decimal comma and thousands grouping.
class CommaPunct : public std::numpunct<char>
{
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // Grouping "\3" makes groups of three digits, so 1000000 would come out as 1.000.000 through a
    // stream using this facet.
    std::string do_grouping() const override { return "\3"; }
};

// Switches the C library to a locale with a decimal comma, generating one when none is
// installed, and the C++ global locale to CommaPunct; both are restored afterwards.
class CommaLocale : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Copied at once, since the string setlocale returns may be overwritten by a later call.
        m_previousC = std::setlocale(LC_ALL, nullptr);
        if (const char* path = std::getenv("LOCPATH"))
            m_previousLocPath = path;
        // locale::global returns the previous global locale, which TearDown puts back; the new
        // locale takes ownership of the facet.
        m_previousCpp = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    }

    void TearDown() override
    {
        std::locale::global(m_previousCpp);
        std::setlocale(LC_ALL, m_previousC.c_str());
        if (m_previousLocPath)
            setenv("LOCPATH", m_previousLocPath->c_str(), 1);
        else
            unsetenv("LOCPATH");
    }

    bool EnterCommaLocale()
    {
        // Installed locales come first; a name can be accepted yet not use a comma, so each one is
        // also checked with HasDecimalComma.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"})
            if (std::setlocale(LC_ALL, name) && HasDecimalComma())
                return true;
        // Otherwise compiles a de_DE locale into the temporary directory with glibc's localedef,
        // discarding its output.
        const std::string command =
            "localedef -i de_DE -f UTF-8 '" + m_dir.File("de_DE.UTF-8") + "' >/dev/null 2>&1";
        // Only a failure to run the shell stops here; if localedef itself fails, the setlocale
        // below returns null and the result is false.
        if (std::system(command.c_str()) == -1)
            return false;
        // glibc looks locales up under LOCPATH, so the name now resolves to the compiled copy;
        // TearDown restores or unsets the variable.
        setenv("LOCPATH", m_dir.Path().c_str(), 1);
        return std::setlocale(LC_ALL, "de_DE.UTF-8") && HasDecimalComma();
    }

    static bool HasDecimalComma()
    {
        // localeconv reports the C library's current numeric decimal point, not that of the C++
        // global locale.
        return std::strcmp(std::localeconv()->decimal_point, ",") == 0;
    }

private:
    test::TempDir m_dir;
    std::string m_previousC;
    std::optional<std::string> m_previousLocPath;
    std::locale m_previousCpp;
};

// Turns a float into its raw bit pattern as text, so results match only when every bit does, NaN
// and signed zero included, and no locale formats the float itself.
std::string Bits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return core::HexToString(bits);
}

std::string Bits(double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return core::IntToString(bits);
}

// Every conversion of both families over texts where a locale could make a difference.
std::vector<std::string> Results()
{
    // Inputs covering a point, a comma, grouping, surrounding spaces, signs, hex, inf and nan, a
    // hex float, values near the float limits and the empty text.
    const char* const texts[] = {"2.5",
                                 "2,5",
                                 "-1.25e3",
                                 "1,000",
                                 "1.000,5",
                                 " 42 ",
                                 "-5",
                                 "+7",
                                 "0x1F",
                                 "ff",
                                 "inf",
                                 "nan",
                                 "0x1p3",
                                 "3.4e38",
                                 "1e-5",
                                 "\xa0"
                                 "9",
                                 "true",
                                 ""};
    std::vector<std::string> results;
    for (const char* text : texts)
    {
        // Each row holds the four free parsers and then the Value accessors for one text, so any
        // locale-dependent difference shows up in that text's row.
        const core::Value value{std::string(text)};
        results.push_back(std::string(text) + ": " + Bits(core::ParseFloat(text)) + " " +
                          core::IntToString(core::ParseInt(text)) + " " +
                          core::IntToString(core::ParseUInt(text)) + " " +
                          core::IntToString(core::ParseHex(text)) + " " + Bits(value.AsFloat()) +
                          " " + Bits(value.AsDouble()) + " " + core::IntToString(value.AsInt()) +
                          " " + core::BoolToString(value.As<bool>()));
    }
    // The formatting direction: each number goes through the free formatter and through
    // Value::AsString.
    for (const float f : {2.5f, -1234567.0f, 1e-5f, 0.1f, 1000000.0f})
        results.push_back(core::FloatToString(f) + " " + core::Value(f).AsString());
    for (const double d : {2.5, 1e300, -0.001})
        results.push_back(core::DoubleToString(d) + " " + core::Value(d).AsString());
    for (const int n : {1000000, -1234})
        results.push_back(core::IntToString(n) + " " + core::Value(n).AsString());
    return results;
}

} // namespace

TEST_F(CommaLocale, ConversionsGiveTheSameResultsAsInTheCLocale)
{
    // The baseline comes from the plain C locale on both the C and the C++ side.
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
    const auto expected = Results();

    // Setting the classic locale for the baseline replaced the fixture's CommaPunct, so it is
    // installed again before the comparison.
    std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    const bool cLocaleHasComma = EnterCommaLocale();
    EXPECT_EQ(Results(), expected);

    EXPECT_EQ(core::ParseFloat("2.5"), 2.5f);
    // Parsing stops at the comma, so "2,5" reads as 2 in every locale.
    EXPECT_EQ(core::ParseFloat("2,5"), 2.0f);
    EXPECT_EQ(core::FloatToString(2.5f), "2.5");
    EXPECT_EQ(core::IntToString(1000000), "1000000");
    // Without a comma C locale the comparison above exercised only the C++ side, so the C-library
    // checks cannot run.
    if (!cLocaleHasComma)
        GTEST_SKIP() << "no locale with a decimal comma: only the C++ locale was changed";
    // Proves the C library really switched, so the equal results above show the conversions ignore
    // it.
    char printed[16];
    std::snprintf(printed, sizeof printed, "%g", 2.5);
    EXPECT_STREQ(printed, "2,5") << "the C library should be using the comma locale";
    EXPECT_EQ(std::atof("2,5"), 2.5);
}
