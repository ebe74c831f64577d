/*
 * Collects errors and warnings as finished text lines, each prefixed with the file name when it is
 * added. Loading can therefore go on past a problem, and ThrowIfErrors raises all the errors at
 * once at the end; warnings do not make it throw.
 */
#include "platform/engine/AssetProblems.h"

#include "platform/engine/AssetError.h"

namespace engine {

// "children[0] (CorpsePos)" and "position" give "children[0] (CorpsePos).position"; an empty side
// adds no dot.
std::string AssetProblems::Join(std::string_view where, std::string_view step) {
  if (where.empty()) return std::string(step);
  if (step.empty()) return std::string(where);
  return std::string(where) + "." + std::string(step);
}

std::string AssetProblems::Line(std::string_view where, std::string_view message) const {
  if (where.empty()) return file_ + ": " + std::string(message);
  return file_ + ": " + std::string(where) + ": " + std::string(message);
}

// The field line is joined with a dot because it starts with a field path, where Line puts a colon
// before a message.
std::string AssetProblems::FieldLine(std::string_view where, std::string_view fieldLine) const {
  return file_ + ": " + Join(where, fieldLine);
}

void AssetProblems::Error(std::string_view where, std::string_view message) {
  errors_.push_back(Line(where, message));
}

void AssetProblems::Warn(std::string_view where, std::string_view message) {
  warnings_.push_back(Line(where, message));
}

void AssetProblems::FieldError(std::string_view where, std::string_view fieldLine) {
  errors_.push_back(FieldLine(where, fieldLine));
}

void AssetProblems::FieldWarn(std::string_view where, std::string_view fieldLine) {
  warnings_.push_back(FieldLine(where, fieldLine));
}

// No file prefix is added here, since these lines already carry their own.
void AssetProblems::AddErrors(const std::vector<std::string>& lines) {
  errors_.insert(errors_.end(), lines.begin(), lines.end());
}

void AssetProblems::ThrowIfErrors() const {
  if (!errors_.empty()) throw AssetError(errors_);
}

}  // namespace engine
