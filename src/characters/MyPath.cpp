/*
 * Turns two positions into the points of an arc: MyDOPath lifts both ends and picks the control
 * point, Bezier2Path steps t along the curve, and Bezier2 blends the three positions for one t.
 */
#include "characters/MyPath.h"

#include "platform/engine/GameObject.h"

MyPath::Points MyPath::MyDOPath(engine::Vector3 position, engine::Vector3 endposition,
                                engine::GameObject& object) {
  engine::Vector3 start = position + engine::Vector3{0.0f, kStartLift, 0.0f};
  engine::Vector3 end = endposition + engine::Vector3{0.0f, kEndLift, 0.0f};
  engine::Vector3 span = end - start;
  engine::Vector3 raise{0.0f, kArcHeight, 0.0f};
  // A throw onto the very spot it starts from still arcs straight up and down.
  engine::Vector3 control =
      span.Magnitude() > 0.00001f ? start + span * 0.5f + raise : start + raise;
  // From (0,0,0) to (10,0,0) the start is (0,1,0), the control (5,5.75,0) and the end (10,0.5,0);
  // the third point, t = 0.6, is (6,3.1,0).
  Points points = Bezier2Path(start, control, end);
  object.transform().SetPosition(start);
  return points;
}

MyPath::Points MyPath::Bezier2Path(engine::Vector3 startPos, engine::Vector3 controlPos,
                                   engine::Vector3 endPos) {
  Points points;
  for (int i = 1; i <= kPointCount; ++i) {
    // Counting from 1 to 5 makes the last t exactly 1, so the path finishes on endPos itself.
    float t = static_cast<float>(i) / static_cast<float>(kPointCount);
    points[static_cast<std::size_t>(i - 1)] = Bezier2(startPos, controlPos, endPos, t);
  }
  return points;
}

engine::Vector3 MyPath::Bezier2(engine::Vector3 startPos, engine::Vector3 controlPos,
                                engine::Vector3 endPos, float t) {
  float u = 1.0f - t;
  return startPos * (u * u) + controlPos * (2.0f * t * u) + endPos * (t * t);
}
