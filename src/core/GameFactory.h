#pragma once
// Makes every scene object the game creates at run time from a named template, through the
// object pool. Process-wide; the templates are (re)loaded at each scene start.
#include <functional>
#include <string>

class GameFactory {
 public:
  static GameFactory& Instance();

  // Loads every template of the game, then the icon atlas, then calls callback.
  void InitAssets(const std::function<void()>& callback);

 private:
  GameFactory() = default;
};
