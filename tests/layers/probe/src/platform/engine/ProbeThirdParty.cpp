// Probe: engine code that uses a third-party header.
#include <string>
#include <SDL.h>
