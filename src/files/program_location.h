#pragma once
// Where the running program's executable lies: the settings and data beside it are found from
// there, and Qt's plugins beside it by a program that has no application object.

#include <string>

namespace vantrix {

// The folder of the running program's executable, '/'-separated; empty when unknown.
std::string ThisProgramFolder();

} // namespace vantrix
