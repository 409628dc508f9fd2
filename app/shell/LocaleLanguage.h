#pragma once

#include <functional>
#include <string>

namespace app
{

// The language a first start takes from the environment, named as the configuration's "language"
// names it: the language part of the first of LC_ALL, LC_MESSAGES and LANG that is set and not
// empty ("de_DE.UTF-8" gives "de") when the game ships it; English ("en") for any other
// language, the "C" and "POSIX" locales and no locale at all.
std::string LocaleLanguage(const std::function<bool(const std::string&)>& shipped);

} // namespace app
