/*
 * Prepares an engine for each resource test: JSON codec, test asset directory and the TestGate
 * type, all set before a test body loads anything.
 */
#include "ResourcesFixture.h"

#include <filesystem>

#include "platform/backend/NlohmannJsonCodec.h"

namespace qa_test {

ResourcesTest::ResourcesTest() : engine_(engine::EngineSetup{}) {
  backend::InstallJsonCodec();
  resources().SetAssetDirectory(TestAssetDir());
  resources().Components().Register<TestGate>("TestGate");
}

std::string ResourcesTest::TestAssetDir() {
  return (std::filesystem::path(QA_ASSET_DIR).parent_path() / "tests" / "assets").string();
}

}  // namespace qa_test
