// Probe: engine code that uses a third-party header.
#include <SDL.h>
#include <string>
