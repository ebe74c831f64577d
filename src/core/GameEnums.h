#pragma once
// Game-wide enumerations, stored and compared as their integer values.

enum class GameState { LOADING = 0, ININIT = 1, INGAME = 2 };

// ANDROID is the device build (ads, analytics and the saved-record checks are live); WINDOWS is
// the desktop test system (ads are granted at once, nothing is sent).
enum class SystemType { WINDOWS = 0, ANDROID = 1 };

// The two game scenes; each keeps its own saved record under its own keys.
enum class SceneType { ONE = 0, TWO = 1 };
