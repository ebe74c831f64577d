#pragma once
// What the pause menu's statistics page shows: the statistics of both scenes as they stand
// (the scene being played live), with their labels read in Chinese from
// assets/Strings/Statistics.json ({"stats.burials": {"zh": "土葬", "en": "Burials"}, ...});
// a label the table lacks reads in English.
#include <functional>
#include <map>
#include <string>

namespace backend {
struct StatisticsPageView;
}
namespace engine {
class SettingsStore;
}

namespace app {

class StatisticsPageText {
 public:
  // problem: empty, or why the table could not be read (the labels then read in English).
  static StatisticsPageText Load(const std::string& assetDir, std::string& problem);
  void Fill(backend::StatisticsPageView& view, const engine::SettingsStore& store) const;

 private:
  std::string Shown(const std::string& key, const char* english) const;
  std::map<std::string, std::string, std::less<>> chinese_;
};

}  // namespace app
