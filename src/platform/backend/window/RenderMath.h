#pragma once
// Small conversions shared by the scene walk's files: engine values to glm, an object's local
// matrix, a turn about x, and a stable hash for per-object variety.
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Color.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"

namespace backend {

inline constexpr float kDegrees = 3.14159265358979f / 180.0f;

inline glm::vec3 ToGlm(engine::Vector3 v) { return {v.x, v.y, v.z}; }
inline glm::vec4 ToGlm(engine::Color c) { return {c.r, c.g, c.b, c.a}; }

inline glm::mat4 LocalMatrix(const engine::Transform& t) {
  engine::Quaternion q = t.LocalRotation();
  glm::mat4 m = glm::translate(glm::mat4(1.0f), ToGlm(t.LocalPosition()));
  m *= glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z));
  return glm::scale(m, ToGlm(t.LocalScale()));
}

inline glm::mat4 RotateX(float degrees) {
  return glm::rotate(glm::mat4(1.0f), degrees * kDegrees, glm::vec3(1.0f, 0.0f, 0.0f));
}

// A stable per-object number in [0, 1) (pose phases, particle directions).
inline float Hash01(std::uint64_t v) {
  v ^= v >> 33;
  v *= 0xff51afd7ed558ccdULL;
  v ^= v >> 33;
  v *= 0xc4ceb9fe1a85ec53ULL;
  v ^= v >> 33;
  return static_cast<float>(v >> 40) / static_cast<float>(1ULL << 24);
}

}  // namespace backend
