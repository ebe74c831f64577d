// The effects' part of the scene walk: particles and line bands, both worked out afresh each
// frame from their components' settings and the time.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/backend/window/RenderMath.h"
#include "platform/backend/window/SceneCollector.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/ParticleSystem.h"

namespace backend {

namespace {

constexpr int kMaxParticlesPerEffect = 48;

}  // namespace

// Particles of a playing effect, worked out from its settings and play time alone: particle
// n leaves at n / rate seconds in a direction of its own inside the spread cone and flies
// (with gravity) for its lifetime, so the effect needs no state of its own.
void SceneCollector::AddParticles(const engine::ParticleSystem& ps, const glm::mat4& world) {
  if (!ps.isPlaying() || ps.emissionRate <= 0.0f || ps.lifetime <= 0.0f) return;
  const double now = ps.TimeSincePlay();
  const double rate = ps.emissionRate;
  double firstBorn = std::max(0.0, now - ps.lifetime);
  long long first = static_cast<long long>(std::ceil(firstBorn * rate));
  long long last = static_cast<long long>(std::floor(now * rate));
  if (!ps.loop) last = std::min(last, static_cast<long long>(std::ceil(ps.duration * rate)) - 1);
  first = std::max(first, last - kMaxParticlesPerEffect + 1);

  glm::vec3 origin(world[3]);
  glm::vec3 axis = glm::normalize(glm::mat3(world) * ToGlm(ps.direction) + glm::vec3(1e-6f));
  glm::vec3 side = glm::normalize(
      glm::cross(axis, std::fabs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0)));
  glm::vec3 other = glm::cross(axis, side);
  float spread = std::tan(std::clamp(ps.spreadAngle, 0.0f, 89.0f) * kDegrees);
  glm::vec4 color = ToGlm(ps.color);
  for (long long n = first; n <= last; ++n) {
    float age = static_cast<float>(now - static_cast<double>(n) / rate);
    if (age < 0.0f || age >= ps.lifetime) continue;
    float turn = Hash01(static_cast<std::uint64_t>(n) * 2 + 1) * 6.2831853f;
    float reach = std::sqrt(Hash01(static_cast<std::uint64_t>(n) * 2 + 2)) * spread;
    glm::vec3 dir = glm::normalize(axis + (side * std::cos(turn) + other * std::sin(turn)) * reach);
    glm::vec3 at = origin + dir * (ps.startSpeed * age) + 0.5f * ToGlm(ps.gravity) * age * age;
    float life = age / ps.lifetime;
    glm::vec4 c = color;
    c.a *= 1.0f - life * life;
    out_->particles.push_back({at, ps.startSize * (1.0f - 0.4f * life), c});
  }
}

// A band of the line's width through its points, turned toward the camera; u counts pattern
// repeats (one per width of length) shifted by the main texture's offset.
void SceneCollector::AddLine(const engine::LineRenderer& line, const glm::mat4& world) {
  int count = line.positionCount();
  if (count < 2 || line.width <= 0.0f) return;
  glm::vec4 color = ToGlm(line.material.color);
  float offset = line.material.MainTextureOffset().x;
  float travelled = 0.0f;
  auto point = [&](int i) {
    glm::vec3 p = ToGlm(line.GetPosition(i));
    return line.useWorldSpace ? p : glm::vec3(world * glm::vec4(p, 1.0f));
  };
  glm::vec3 a = point(0);
  for (int i = 1; i < count; ++i) {
    glm::vec3 b = point(i);
    glm::vec3 along = b - a;
    float length = glm::length(along);
    if (length < 1e-5f) continue;
    glm::vec3 toCamera = out_->camera.position - (a + b) * 0.5f;
    glm::vec3 across = glm::cross(along / length, toCamera);
    if (glm::length(across) < 1e-5f) across = glm::vec3(1, 0, 0);
    across = glm::normalize(across) * (0.5f * line.width);
    float u0 = travelled / line.width + offset;
    float u1 = (travelled + length) / line.width + offset;
    LineVertex v00{a - across, {u0, 0.0f}, color}, v01{a + across, {u0, 1.0f}, color};
    LineVertex v10{b - across, {u1, 0.0f}, color}, v11{b + across, {u1, 1.0f}, color};
    for (const LineVertex& v : {v00, v10, v11, v11, v01, v00}) out_->lines.push_back(v);
    travelled += length;
    a = b;
  }
}

}  // namespace backend
