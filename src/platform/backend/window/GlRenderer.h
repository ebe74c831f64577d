#pragma once
// Draws a frame's render queue with OpenGL 3.3 core: the primitive meshes instanced (one
// draw per mesh kind), then blob shadows, ground sprites, line bands, see-through meshes
// and particles, blended over the opaque world. Needs the window's GL context current for
// its whole life. Buffers grow to the largest frame seen and are then reused.
#include <array>
#include <memory>

#include "platform/backend/window/GlProgram.h"
#include "platform/backend/window/RenderQueue.h"

namespace backend {

class SpriteTextures;

struct SceneLook {
  glm::vec3 clearColor{0.70f, 0.80f, 0.86f};  // sky and distance haze
  // Toward the sun (normalised when drawn): high, from over the follow camera's left shoulder,
  // so the faces the player sees are lit.
  glm::vec3 sunDirection{-0.55f, 0.75f, 0.30f};
  glm::vec3 sunColor{0.78f, 0.75f, 0.68f};
  glm::vec3 skyAmbient{0.46f, 0.50f, 0.56f};
  glm::vec3 groundAmbient{0.30f, 0.29f, 0.26f};
  glm::vec2 haze{45.0f, 120.0f};  // metres from the camera: starts, full
};

class GlRenderer {
 public:
  explicit GlRenderer(SpriteTextures& textures);
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;
  ~GlRenderer();

  // Clears the frame and draws the queue into a viewport of width x height pixels.
  void Draw(const RenderQueue& queue, int width, int height);
  SceneLook& Look() { return look_; }

 private:
  struct Stream;  // a vertex array with a growing per-instance (or per-vertex) buffer
  struct Mesh;
  void DrawMeshes(const std::array<std::vector<MeshInstance>, kMeshKinds>& lists,
                  const glm::mat4& viewProjection, const CameraView& camera);
  void DrawBlobs(const RenderQueue& queue, const glm::mat4& viewProjection);
  void DrawSprites(const RenderQueue& queue, const glm::mat4& viewProjection);
  void DrawLines(const RenderQueue& queue, const glm::mat4& viewProjection);
  void DrawParticles(const RenderQueue& queue, const glm::mat4& viewProjection);

  SpriteTextures* textures_;
  SceneLook look_;
  GlProgram meshProgram_, blobProgram_, particleProgram_, lineProgram_, spriteProgram_;
  std::array<std::unique_ptr<Mesh>, kMeshKinds> meshes_;  // no capsule: drawn from the others
  std::unique_ptr<Mesh> blobQuad_, particleQuad_, spriteQuad_;
  std::unique_ptr<Stream> lines_;
  struct Uniforms;
  std::unique_ptr<Uniforms> u_;
};

}  // namespace backend
