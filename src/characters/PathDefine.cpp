#include "characters/PathDefine.h"

#include "platform/engine/Transform.h"

engine::Vector3 PathDefine::Point(int index) const {
  return pathPoints[static_cast<std::size_t>(index)]->Position();
}

void PathDefine::Reflect(engine::FieldVisitor& v) { v("pathPoints", pathPoints); }

// A route with a hole would send its follower to nowhere; the scene must name every marker.
void PathDefine::CheckFields(std::vector<std::string>& problems) const {
  for (std::size_t i = 0; i < pathPoints.size(); ++i)
    if (!pathPoints[i]) problems.push_back("pathPoints[" + std::to_string(i) + "]: no marker");
}
