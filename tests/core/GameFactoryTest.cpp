/*
 * Checks how game objects are made from templates, reused through the pool, and refused when a key
 * or template is bad. Most tests start a headless game, which fills the factory, and then use the
 * factory and pool singletons directly. Objects go back with Recovery under their key, and
 * CreateCharacter takes from that pool before making a new one. The broken template is tried in a
 * separate process, because there the start itself has to fail.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/AssetsPool.h"
#include "core/GameFactory.h"
#include "platform/engine/AssetError.h"
#include "platform/engine/Engine.h"
#include "platform/engine/UISystem.h"
#include "support/HeadlessGame.h"
#include "support/RunProgram.h"

namespace {

using testing_support::HeadlessGame;

TEST(GameFactory, LoadsEveryTemplateAndTheIconAtlasAtTheStart) {
  HeadlessGame game;
  GameFactory& factory = GameFactory::Instance();
  EXPECT_EQ(factory.AssetsDictionary.size(), 38u);  // 39 loads, "Tombstone" twice
  for (const auto& entry : GameFactory::Templates())
    EXPECT_EQ(factory.AssetsDictionary.count(entry.key), 1u) << entry.key;
  for (const char* sprite : {"Default", "Selected", "MainDefault", "MainSelected", "0", "5"})
    EXPECT_NE(game.Engine().GetUI().FindSprite(sprite), nullptr) << sprite;
}

TEST(GameFactory, CharacterIndexesNameTheirTemplates) {
  // The numbered names run one behind the index: 2 gives "01" and 7 gives "06". The cases sit at
  // both ends of that run and just outside the valid range, where the name is empty.
  const std::pair<int, const char*> cases[] = {{0, "Boss"},  {1, "Doktor"}, {2, "01"}, {7, "06"},
                                               {8, "Staff"}, {9, ""},       {-1, ""}};
  for (auto [id, name] : cases) EXPECT_EQ(GameFactory::GetCharacterName(id), name) << id;
}

TEST(AssetsPool, HandsBackRecoveredObjectsOldestFirst) {
  HeadlessGame game;
  GameFactory& factory = GameFactory::Instance();
  engine::GameObject& first = factory.CreateCharacter("Coffin");
  engine::GameObject& second = factory.CreateCharacter("Coffin");
  EXPECT_NE(&first, &second);
  EXPECT_EQ(first.Name(), "Coffin");

  // Renamed so that the name check after reuse proves the pool's object gets its template name
  // back, which callers looking objects up by name can rely on.
  first.SetName("renamed");
  AssetsPool::Instance().Recovery("Coffin", first);
  AssetsPool::Instance().Recovery("Coffin", second);
  EXPECT_FALSE(first.ActiveSelf());
  // Both objects are waiting here, and first was returned first, so it must come out first. The
  // same address shows reuse, and being active again undoes what Recovery did.
  EXPECT_EQ(&factory.CreateCharacter("Coffin"), &first);
  EXPECT_TRUE(first.ActiveSelf());
  EXPECT_EQ(first.Name(), "Coffin");
  EXPECT_EQ(&factory.CreateCharacter("Coffin"), &second);

  // Puts first back so the pool has something to lose; after RemovePool the next request must not
  // find it.
  AssetsPool::Instance().Recovery("Coffin", first);
  AssetsPool::Instance().RemovePool();
  EXPECT_NE(&factory.CreateCharacter("Coffin"), &first);
}

// Guide lines are returned to the pool once when replaced and again when the tutorial ends.
TEST(AssetsPool, AnObjectReturnedTwiceIsHandedOutOnce) {
  HeadlessGame game;
  GameFactory& factory = GameFactory::Instance();
  engine::GameObject& line = factory.CreateCharacter("LineEffet");
  AssetsPool::Instance().Recovery("LineEffet", line);
  AssetsPool::Instance().Recovery("LineEffet", line);
  // The second Recovery must not add a second entry. Otherwise both requests would get the same
  // line and two users would move one object.
  EXPECT_EQ(&factory.CreateCharacter("LineEffet"), &line);
  EXPECT_NE(&factory.CreateCharacter("LineEffet"), &line);
}

TEST(GameFactory, AnUnknownKeyIsAnAssetError) {
  HeadlessGame game;
  EXPECT_THROW(GameFactory::Instance().CreateCharacter("NoSuchThing"), engine::AssetError);
}

TEST(GameFactory, ABrokenTemplateStopsTheStartNamingTheFileAndField) {
  testing_support::TempDir dir;
  const auto assets = dir.Path() / "assets";
  // The template is damaged in a private copy, so the real assets stay intact for the other tests.
  std::filesystem::copy(QA_ASSET_DIR, assets, std::filesystem::copy_options::recursive);
  // The JSON is well formed, so the refusal comes from the mesh value and not from parsing. The
  // stream is a temporary that closes at the end of the statement, so the file is complete before
  // the program starts.
  std::ofstream(assets / "Prefabs/Props/Coffin.json", std::ios::trunc)
      << R"({"name": "Coffin", "components": [{"type": "MeshRenderer", "mesh": "cube"}]})";
  testing_support::ProgramResult r =
      testing_support::RunProgram(testing_support::GameBinary(),
                                  {"--headless", "--new-game", "--seconds", "1", "--assets",
                                   assets.string(), "--data-dir", (dir.Path() / "data").string()});
  EXPECT_EQ(r.exitCode, 1);
  // The message must carry the path, the field and the offending value, enough to find the mistake
  // without a debugger.
  EXPECT_NE(r.err.find("Prefabs/Props/Coffin.json"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("mesh"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("cube"), std::string::npos) << r.err;
}

}  // namespace
