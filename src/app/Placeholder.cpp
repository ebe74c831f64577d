// Replaced by the command line and runner.
namespace app {}
