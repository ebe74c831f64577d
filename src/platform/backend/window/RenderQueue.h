#pragma once
// Everything one frame draws of the world, gathered from the scene by SceneCollector and
// drawn by GlRenderer: instances of the primitive meshes, blob shadows, particles, line
// bands, flat sprites on the ground and texts that float in the world (drawn with the
// interface). The vectors keep their room from frame to frame, so a steady frame allocates
// nothing.
#include <array>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
struct Sprite;
class UIText;
}  // namespace engine

namespace backend {

// The meshes the renderer owns: the engine's primitives first, in their enumeration order,
// then the dome (half a sphere) that capsules end in.
enum class MeshKind { Box, Cylinder, Capsule, Sphere, Plane, Dome, Count };
inline constexpr std::size_t kMeshKinds = static_cast<std::size_t>(MeshKind::Count);

struct MeshInstance {
  glm::mat4 model;  // unit mesh to world
  glm::vec4 color;
};

struct BlobShadow {
  glm::vec3 center;  // on the ground, metres
  float radius;      // metres
  float strength;    // 0..1 darkness at the centre
};

struct Particle {
  glm::vec3 position;  // world, metres
  float size;          // metres across
  glm::vec4 color;
};

struct LineVertex {
  glm::vec3 position;  // world, metres
  glm::vec2 uv;        // u along the line in pattern repeats (scrolled), v across 0..1
  glm::vec4 color;
};

struct GroundSprite {
  glm::mat4 model;  // unit quad in x-z (-0.5..0.5) to world
  glm::vec4 color;
  float fill;  // 0..1 of a clockwise turn from +z; 1 = whole
  bool hasFill;
  const engine::Sprite* sprite;  // nullptr: the plain ring
};

struct WorldLabel {
  const engine::UIText* text;
  glm::vec3 position;  // world, metres
};

struct CameraView {
  bool present = false;
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec3 position{0.0f};
  glm::vec3 right{1.0f, 0.0f, 0.0f};
  glm::vec3 up{0.0f, 1.0f, 0.0f};
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
};

struct RenderQueue {
  CameraView camera;
  std::array<std::vector<MeshInstance>, kMeshKinds> meshes;       // opaque
  std::array<std::vector<MeshInstance>, kMeshKinds> translucent;  // colour alpha below 1
  std::vector<BlobShadow> blobs;
  std::vector<Particle> particles;
  std::vector<LineVertex> lines;  // two triangles (six vertices) per segment
  std::vector<GroundSprite> sprites;
  std::vector<WorldLabel> labels;

  void Clear() {
    camera = CameraView{};
    for (auto& m : meshes) m.clear();
    for (auto& m : translucent) m.clear();
    blobs.clear();
    particles.clear();
    lines.clear();
    sprites.clear();
    labels.clear();
  }
  // The list an instance of that colour goes to.
  std::vector<MeshInstance>& Of(MeshKind kind, float alpha = 1.0f) {
    auto i = static_cast<std::size_t>(kind);
    return alpha < kOpaque ? translucent[i] : meshes[i];
  }
  std::size_t MeshCount() const {
    std::size_t n = 0;
    for (const auto& m : meshes) n += m.size();
    for (const auto& m : translucent) n += m.size();
    return n;
  }

  static constexpr float kOpaque = 0.999f;
};

}  // namespace backend
