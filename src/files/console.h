#pragma once
// The command line and the standard streams of a terminal program in the engine's terms: the
// arguments in UTF-8, the output bytes as written. On Windows the C runtime hands main() the
// arguments in the system's 8-bit code page (a Chinese file name does not survive it) and
// turns every "\n" written into "\r\n"; on POSIX systems both are as the engine wants them.

#include <string>
#include <vector>

namespace vantrix {

// The program's arguments, argv[0] included, in UTF-8.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// Standard output and error in binary mode, and the console (where there is one) showing
// UTF-8: what the program prints is the same bytes on every platform.
void UseUtf8Console();

} // namespace vantrix
