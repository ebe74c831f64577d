/*
 * Holds a line's points and exposes them, with its width and material, to field visitors. Both
 * point accessors check the index against the current count and hand a bad one to ReportBadIndex,
 * so a wrong index costs a log line and not a crash.
 */
#include "platform/engine/LineRenderer.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
  // A negative count becomes 0; cast directly, it would turn into a huge size. Points below the
  // new count keep their positions.
  positions_.resize(count < 0 ? 0 : static_cast<std::size_t>(count), Vector3::Zero());
}

void LineRenderer::SetPosition(int index, Vector3 position) {
  if (index < 0 || index >= positionCount()) {
    ReportBadIndex(index);
    return;
  }
  positions_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) {
    ReportBadIndex(index);
    return Vector3::Zero();
  }
  return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::ReportBadIndex(int index) const {
  if (!Engine::HasCurrent()) return;
  std::string where = HasOwner() ? gameObject().Path() : std::string("(unattached)");
  Engine::Current().Log().Write("LineRenderer on " + where + ": no point " + std::to_string(index) +
                                " of " + std::to_string(positionCount()));
}

void LineRenderer::Reflect(FieldVisitor& v) {
  v("positions", positions_);
  v("useWorldSpace", useWorldSpace);
  v("width", width);
  // Called directly, without a name, so the material's fields sit beside "width" and not in a
  // nested record.
  material.Reflect(v);
}

void LineRenderer::CheckFields(std::vector<std::string>& problems) const {
  if (width < 0.0f) problems.push_back("width: expected 0 or more metres");
}

}  // namespace engine
