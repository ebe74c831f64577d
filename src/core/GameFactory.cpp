#include "core/GameFactory.h"

GameFactory& GameFactory::Instance() {
  static GameFactory instance;
  return instance;
}

void GameFactory::InitAssets(const std::function<void()>& callback) { callback(); }
