#pragma once
// The animation parameter store of a figure: named bool and integer parameters that the
// game's state handlers set ("Run", "PlayerRun", "Dig", "IsWorship" ...), and the clips of
// its animation controller with their lengths, in the order the template lists them
// ("Crying" sets how long a mourner mourns). The renderer reads the parameters to pick a
// pose; the simulation only reads what it set and the clip lengths.
//
// Parameters are declared by the template (or by AddBool/AddInteger). Setting or reading one
// that was never declared changes nothing, reads false / 0, and writes one warning per
// parameter name to the debug log, naming the object.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {

struct AnimationClip {
  std::string name;
  float length = 0.0f;  // seconds

  void Reflect(FieldVisitor& v) {
    v("name", name);
    v("length", length);
  }
};

class Animator : public Component {
 public:
  // Declares a parameter with its starting value (a second declaration sets the value).
  void AddBool(std::string_view name, bool value = false);
  void AddInteger(std::string_view name, int value = 0);
  // Every parameter back to its declared starting value (an object reused from a pool starts
  // as its template made it, not in the pose it was put away in).
  void ResetParameters();
  bool HasBool(std::string_view name) const;
  bool HasInteger(std::string_view name) const;

  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;

  // Clips in stored order; names may repeat (lookups take the first).
  const std::vector<AnimationClip>& clips() const { return clips_; }
  void AddClip(std::string name, float lengthSeconds);

  // Scene-set: "bools" ({"Run": false}), "integers" ({"Level": 0}),
  // "clips" ([{"name": "Crying", "length": 2.5}]).
  void Reflect(FieldVisitor& v) override;
  void CheckFields(std::vector<std::string>& problems) const override;

 private:
  template <class T>
  using Params = std::vector<std::pair<std::string, T>>;
  void WarnUndeclared(std::string_view kind, std::string_view name) const;

  Params<bool> bools_;
  Params<int> integers_;
  Params<bool> startBools_;  // as declared
  Params<int> startIntegers_;
  std::vector<AnimationClip> clips_;
  mutable std::vector<std::string> warned_;  // names already reported as undeclared
};

}  // namespace engine
