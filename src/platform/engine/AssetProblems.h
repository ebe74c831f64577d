#pragma once
// What one load of a template or scene found wrong (errors) or did not understand
// (warnings), each line naming the file and the place in it:
//   "Prefabs/Props/Hearse.json: children[0] (CorpsePos).position: expected [x, y, z]".
// A place is built from object and component steps ("children[0] (CorpsePos)",
// "components[2] (Hearse)") followed by the field path the field reader reports.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetProblems {
 public:
  explicit AssetProblems(std::string file) : file_(std::move(file)) {}

  const std::string& File() const { return file_; }
  // where: object/component steps ("" at the root).
  // A message about the place itself: "file: where: message".
  void Error(std::string_view where, std::string_view message);
  void Warn(std::string_view where, std::string_view message);
  // A line of the field reader ("rotSpeed: expected a number, found string") continues the
  // place: "file: where.rotSpeed: expected ...".
  void FieldError(std::string_view where, std::string_view fieldLine);
  void FieldWarn(std::string_view where, std::string_view fieldLine);
  // Lines reported by another file (a scene's prefab) join this list as they are.
  void AddErrors(const std::vector<std::string>& lines);

  bool HasErrors() const { return !errors_.empty(); }
  const std::vector<std::string>& Errors() const { return errors_; }
  const std::vector<std::string>& Warnings() const { return warnings_; }
  // Throws AssetError with every error when there is any.
  void ThrowIfErrors() const;

  // "where.step" (or "step" at the root): how places nest.
  static std::string Join(std::string_view where, std::string_view step);

 private:
  std::string Line(std::string_view where, std::string_view message) const;
  std::string FieldLine(std::string_view where, std::string_view fieldLine) const;
  std::string file_;
  std::vector<std::string> errors_;
  std::vector<std::string> warnings_;
};

}  // namespace engine
