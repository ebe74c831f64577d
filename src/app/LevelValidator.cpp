#include "app/LevelValidator.h"

#include <ostream>

namespace app {

int ValidateLevel(const std::string&, std::ostream& out, std::ostream&) {
  out << "level: not checked yet\n";
  return 0;
}

}  // namespace app
