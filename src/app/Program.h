#pragma once
// The program's entry: parses the command line and runs the command it names.
#include <iosfwd>

namespace app {

int Main(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace app
