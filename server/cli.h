#pragma once

#include <iosfwd>

namespace kartimba {

// The kartimba-server command line. Answers the process exit code.
int runCli(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err);

} // namespace kartimba
