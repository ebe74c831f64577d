/*
 * Writes small JSON recipes into a temporary folder and loads them by resource path, checking both
 * the clip that comes back and the lines left in the log. Results are remembered per path,
 * failures included, so a second request gives the same answer without another log line. A path
 * that is not plain yields no clip.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/engine/ClipLibrary.h"
#include "platform/engine/DebugLog.h"
#include "support/TempDir.h"

namespace {

class ClipFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    backend::InstallJsonCodec();
    std::filesystem::create_directories(dir.Path() / "Audios");
  }
  // Adds the folder and the extension that callers of Load leave out: "Beep" is written to
  // Audios/Beep.json and asked for as "Audios/Beep".
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir.Path() / "Audios" / (name + ".json")) << text;
  }
  bool Logged(const std::string& line) const { return log.Contains(line); }

  testing_support::TempDir dir;
  engine::DebugLog log;
  // Declared after the log it is given, so it is destroyed first and the log is there for its
  // whole life.
  engine::ClipLibrary clips{log};
};

const char* const kBeep =
    R"({"voices": [{"wave": "square", "length": 0.25, "fromHz": 600, "toHz": 600}]})";

TEST_F(ClipFiles, ARecipeIsSynthesisedOnceAndTheSameClipComesBackEveryTime) {
  Write("Beep", kBeep);
  const engine::AudioClip* first = clips.Load(dir.Str(), "Audios/Beep");
  ASSERT_NE(first, nullptr);
  EXPECT_NEAR(first->Length(), 0.25f, 1e-4f);
  EXPECT_EQ(first->Name(), "Audios/Beep");
  // Compares addresses, not contents: a second synthesis would give a different object.
  EXPECT_EQ(clips.Load(dir.Str(), "Audios/Beep"), first);
  EXPECT_EQ(log.TotalWritten(), 0u);
}

TEST_F(ClipFiles, BrokenRecipesGiveNoClipAndOneLineNamingFileAndField) {
  struct Case {
    const char* name;
    const char* text;
    const char* line;
  };
  // A null text means that no file is written. A null line means that only the file prefix is
  // checked, not the wording of the parser's message.
  const Case cases[] = {
      {"Missing", nullptr, "Audios/Missing.json: no such audio clip"},
      {"Garbage", "{\"voices\": [", nullptr},
      {"WrongType", R"({"voices": [{"wave": 3}]})",
       "Audios/WrongType.json: voices.0.wave: expected text, found an integer"},
      {"BadWave", R"({"voices": [{"wave": "hum"}]})",
       "Audios/BadWave.json: voices.0.wave: unknown waveform \"hum\" (sine, square, triangle, "
       "saw, noise)"},
  };
  for (const Case& c : cases) {
    if (c.text) Write(c.name, c.text);
    // The log is shared by all cases, so each one counts from where the last left off.
    const std::size_t before = log.TotalWritten();
    EXPECT_EQ(clips.Load(dir.Str(), std::string("Audios/") + c.name), nullptr) << c.name;
    EXPECT_EQ(log.TotalWritten(), before + 1) << c.name;
    const std::string& written = log.Lines().back();
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(written.rfind(std::string("Audios/") + c.name + ".json: ", 0), 0u) << written;
    if (c.line) {
      EXPECT_EQ(written, c.line);
    }
    // Asking again neither retries nor logs again.
    EXPECT_EQ(clips.Load(dir.Str(), std::string("Audios/") + c.name), nullptr);
    EXPECT_EQ(log.TotalWritten(), before + 1) << c.name;
  }
}

TEST_F(ClipFiles, UnknownRecipeFieldsAreReportedAndIgnored) {
  Write("Typo", R"({"voices": [{"wave": "sine", "lenght": 0.5}]})");
  // The misspelt length is dropped and the voice keeps its default one, so a clip is still made.
  EXPECT_NE(clips.Load(dir.Str(), "Audios/Typo"), nullptr);
  EXPECT_EQ(log.Lines().back(), "Audios/Typo.json: voices.0.lenght: not a recipe field (ignored)");
}

TEST_F(ClipFiles, OnlyPlainResourcePathsAreOpened) {
  for (const char* bad : {"", "/etc/passwd", "Audios/../../secret", "Audios//Beep", "Audios/./Beep",
                          "Audios/Be ep", "Audios/Beep\\x", "Audios/"}) {
    EXPECT_FALSE(engine::ClipLibrary::IsSafePath(bad)) << bad;
    EXPECT_EQ(clips.Load(dir.Str(), bad), nullptr) << bad;
  }
  EXPECT_TRUE(engine::ClipLibrary::IsSafePath("Audios/Bear1"));
  // Dots are fine inside a name; it is a segment consisting only of dots that is refused above.
  EXPECT_TRUE(engine::ClipLibrary::IsSafePath("Audios/sub-dir/Clip_2.v1"));
}

}  // namespace
