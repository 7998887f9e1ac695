#pragma once
// The child side of the fresh-start test (first_start_test.cpp): the test program run again
// with --first-start FOLDER starts the window once in that program folder under the locale its
// environment gives (LANG, LC_ALL), as a user's first start would, prints the language file
// applied and closes the window.

#include <QString>

namespace vantrix::test {

inline constexpr char kFirstStartOption[] = "--first-start";

int PrintFirstStartLanguage(const QString& programFolder);

} // namespace vantrix::test
