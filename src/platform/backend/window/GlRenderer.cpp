/*
 * Draws one frame's queue in a fixed order of passes. The constructor compiles the programs,
 * records the attribute layouts in vertex arrays and looks up the uniform locations once. Draw
 * then clears the frame, sets the GL state for each pass and gives the queue's lists to the pass
 * methods, which upload them to growing buffers or draw them one by one. The pass methods rely on
 * the depth, blend and cull state that Draw set before calling them. The attribute locations given
 * here have to match the layout numbers in the shaders.
 */
#include "platform/backend/window/GlRenderer.h"

#include <epoxy/gl.h>

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "platform/backend/window/GlShaders.h"
#include "platform/backend/window/PrimitiveMeshes.h"
#include "platform/backend/window/SpriteTextures.h"

namespace backend {

namespace {

// OpenGL takes a byte offset into the bound vertex buffer as a pointer.
const void* Offset(std::size_t bytes) {
  return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}

// Grows the buffer when the data does not fit (to twice the need), then writes the data.
void Upload(GLenum target, GLuint buffer, std::size_t& capacity, const void* data,
            std::size_t bytes) {
  glBindBuffer(target, buffer);
  // The first 1000 bytes make a buffer of 2000, a later 1500 fit without a new allocation, and
  // 2001 make it 4002. The buffer keeps its name when it grows, so the attribute pointers recorded
  // in the vertex arrays stay valid.
  if (bytes > capacity) {
    capacity = bytes * 2;
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  }
  if (bytes) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

void Attribute(GLuint location, GLint components, GLsizei stride, std::size_t offset,
               bool perInstance) {
  // Records into the vertex array bound now and reads from the GL_ARRAY_BUFFER bound now, so both
  // must be bound before the call. A divisor of 1 moves to the next value once per instance, 0
  // once per vertex.
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, stride, Offset(offset));
  glVertexAttribDivisor(location, perInstance ? 1 : 0);
}

}  // namespace

struct GlRenderer::Stream {
  GLuint buffer = 0;
  std::size_t capacity = 0;  // bytes
  GLuint vao = 0;
  Stream() {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &buffer);
  }
  ~Stream() {
    glDeleteBuffers(1, &buffer);
    glDeleteVertexArrays(1, &vao);
  }
};

// A unit mesh with a stream of per-instance values beside it.
struct GlRenderer::Mesh {
  GLuint vertices = 0;
  GLuint indices = 0;
  GLsizei indexCount = 0;
  Stream instances;

  explicit Mesh(const MeshData& data) {
    // The vertex array is bound first because it records the attributes and the index buffer
    // binding that follow; drawing later needs only this one bind.
    glBindVertexArray(instances.vao);
    glGenBuffers(1, &vertices);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    Attribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position), false);
    Attribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal), false);
    glGenBuffers(1, &indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    indexCount = static_cast<GLsizei>(data.indices.size());
    // Leaves the mesh's vertex array and its instance buffer bound, so that the Attribute calls
    // the renderer makes straight after construction describe the per-instance values.
    glBindBuffer(GL_ARRAY_BUFFER, instances.buffer);
  }
  ~Mesh() {
    glDeleteBuffers(1, &vertices);
    glDeleteBuffers(1, &indices);
  }
  template <class T>
  void DrawInstances(const std::vector<T>& items) {
    // T must be the struct whose layout the renderer's constructor recorded for this mesh, since
    // the buffer receives its raw bytes. An empty list draws nothing and leaves the GL state
    // alone.
    if (items.empty()) return;
    glBindVertexArray(instances.vao);
    Upload(GL_ARRAY_BUFFER, instances.buffer, instances.capacity, items.data(),
           items.size() * sizeof(T));
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(items.size()));
  }
};

// Uniform locations, grouped by the program they belong to; a location is only valid for its own
// program.
struct GlRenderer::Uniforms {
  GLint meshViewProjection, sunDirection, sunColor, skyAmbient, groundAmbient, cameraPosition,
      hazeColor, haze;
  GLint blobViewProjection;
  GLint particleViewProjection, cameraRight, cameraUp;
  GLint lineViewProjection;
  GLint spriteViewProjection, spriteModel, spriteTexture, hasTexture, spriteColor, fill, hasFill;
};

GlRenderer::GlRenderer(SpriteTextures& textures)
    : textures_(&textures),
      meshProgram_("mesh", shaders::kMeshVertex, shaders::kMeshFragment),
      blobProgram_("blob", shaders::kBlobVertex, shaders::kBlobFragment),
      particleProgram_("particle", shaders::kParticleVertex, shaders::kParticleFragment),
      lineProgram_("line", shaders::kLineVertex, shaders::kLineFragment),
      spriteProgram_("sprite", shaders::kSpriteVertex, shaders::kSpriteFragment),
      u_(std::make_unique<Uniforms>()) {
  for (MeshKind kind :
       {MeshKind::Box, MeshKind::Cylinder, MeshKind::Sphere, MeshKind::Plane, MeshKind::Dome}) {
    // Each new mesh must get its instance attributes before the next one is built, because
    // building the next rebinds the vertex array. Kinds not in the list keep a null slot, which
    // DrawMeshes skips.
    auto mesh = std::make_unique<Mesh>(BuildPrimitiveMesh(kind));
    Attribute(2, 4, sizeof(MeshInstance), offsetof(MeshInstance, color), true);
    // A mat4 attribute takes four locations, one per column: column 2 goes to location 5, 32 bytes
    // into the model matrix.
    for (GLuint column = 0; column < 4; ++column)
      Attribute(3 + column, 4, sizeof(MeshInstance),
                offsetof(MeshInstance, model) + column * sizeof(glm::vec4), true);
    meshes_[static_cast<std::size_t>(kind)] = std::move(mesh);
  }
  const MeshData plane = BuildPrimitiveMesh(MeshKind::Plane);
  blobQuad_ = std::make_unique<Mesh>(plane);
  // Four floats are read from center on; the shader takes the fourth as the radius. The particle's
  // position below is read the same way, with its size as the fourth.
  Attribute(2, 4, sizeof(BlobShadow), offsetof(BlobShadow, center), true);
  Attribute(3, 1, sizeof(BlobShadow), offsetof(BlobShadow, strength), true);
  particleQuad_ = std::make_unique<Mesh>(plane);
  Attribute(2, 4, sizeof(Particle), offsetof(Particle, position), true);
  Attribute(3, 4, sizeof(Particle), offsetof(Particle, color), true);
  // Sprites get their values through uniforms, so this quad has no instance attributes.
  spriteQuad_ = std::make_unique<Mesh>(plane);
  lines_ = std::make_unique<Stream>();
  glBindVertexArray(lines_->vao);
  glBindBuffer(GL_ARRAY_BUFFER, lines_->buffer);
  Attribute(0, 3, sizeof(LineVertex), offsetof(LineVertex, position), false);
  Attribute(1, 2, sizeof(LineVertex), offsetof(LineVertex, uv), false);
  Attribute(2, 4, sizeof(LineVertex), offsetof(LineVertex, color), false);
  glBindVertexArray(0);

  Uniforms& u = *u_;
  u.meshViewProjection = meshProgram_.Uniform("uViewProjection");
  u.sunDirection = meshProgram_.Uniform("uSunDirection");
  u.sunColor = meshProgram_.Uniform("uSunColor");
  u.skyAmbient = meshProgram_.Uniform("uSkyAmbient");
  u.groundAmbient = meshProgram_.Uniform("uGroundAmbient");
  u.cameraPosition = meshProgram_.Uniform("uCameraPosition");
  u.hazeColor = meshProgram_.Uniform("uHazeColor");
  u.haze = meshProgram_.Uniform("uHaze");
  u.blobViewProjection = blobProgram_.Uniform("uViewProjection");
  u.particleViewProjection = particleProgram_.Uniform("uViewProjection");
  u.cameraRight = particleProgram_.Uniform("uCameraRight");
  u.cameraUp = particleProgram_.Uniform("uCameraUp");
  u.lineViewProjection = lineProgram_.Uniform("uViewProjection");
  u.spriteViewProjection = spriteProgram_.Uniform("uViewProjection");
  u.spriteModel = spriteProgram_.Uniform("uModel");
  u.spriteTexture = spriteProgram_.Uniform("uTexture");
  u.hasTexture = spriteProgram_.Uniform("uHasTexture");
  u.spriteColor = spriteProgram_.Uniform("uColor");
  u.fill = spriteProgram_.Uniform("uFill");
  u.hasFill = spriteProgram_.Uniform("uHasFill");
}

// Defined here, where Mesh, Stream and Uniforms are complete types, as the unique_ptr members need
// in order to delete them.
GlRenderer::~GlRenderer() = default;

void GlRenderer::Draw(const RenderQueue& queue, int width, int height) {
  glViewport(0, 0, width, height);
  glClearColor(look_.clearColor.r, look_.clearColor.g, look_.clearColor.b, 1.0f);
  // glClear leaves the depth buffer alone while depth writes are off, so they are turned on first.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Without a camera the frame is just the clear colour.
  if (!queue.camera.present) return;

  const glm::mat4 viewProjection = queue.camera.projection * queue.camera.view;
  // The left-handed projection mirrors the usual winding on screen.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  DrawMeshes(queue.meshes, viewProjection, queue.camera);

  // Everything after this blends over the opaque world without writing depth.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  // The flat quads and bands are to show whichever way their triangles wind on screen, so culling
  // is off for them.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -2.0f);  // ground decals stay above the ground they lie on
  DrawBlobs(queue, viewProjection);
  DrawSprites(queue, viewProjection);
  DrawLines(queue, viewProjection);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_CULL_FACE);
  // Culling is back on so that the far faces of a see-through mesh do not show through its near
  // ones. These still pass the depth test against the opaque world.
  DrawMeshes(queue.translucent, viewProjection, queue.camera);
  glDisable(GL_CULL_FACE);
  DrawParticles(queue, viewProjection);

  // Depth writes and the depth test are put back for what draws next, such as an interface laid
  // over the world.
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

void GlRenderer::DrawMeshes(const std::array<std::vector<MeshInstance>, kMeshKinds>& lists,
                            const glm::mat4& viewProjection, const CameraView& camera) {
  // Serves both the opaque and the see-through lists; with nothing in them the program and its
  // uniforms are not touched.
  bool any = false;
  for (const auto& list : lists) any = any || !list.empty();
  if (!any) return;
  const Uniforms& u = *u_;
  meshProgram_.Use();
  glUniformMatrix4fv(u.meshViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  // The shader uses the direction as it comes in a dot product, so it must have length 1 here, and
  // a zero vector in the look cannot be normalised.
  glm::vec3 sun = glm::normalize(look_.sunDirection);
  glUniform3fv(u.sunDirection, 1, glm::value_ptr(sun));
  glUniform3fv(u.sunColor, 1, glm::value_ptr(look_.sunColor));
  glUniform3fv(u.skyAmbient, 1, glm::value_ptr(look_.skyAmbient));
  glUniform3fv(u.groundAmbient, 1, glm::value_ptr(look_.groundAmbient));
  glUniform3fv(u.cameraPosition, 1, glm::value_ptr(camera.position));
  // Haze runs toward the clear colour, so distant meshes fade into the background. With haze from
  // 45 to 120 metres, a point at 82.5 is halfway, and the shader mixes in half of that, 25
  // percent.
  glUniform3fv(u.hazeColor, 1, glm::value_ptr(look_.clearColor));
  glUniform2fv(u.haze, 1, glm::value_ptr(look_.haze));
  for (std::size_t kind = 0; kind < kMeshKinds; ++kind)
    if (meshes_[kind]) meshes_[kind]->DrawInstances(lists[kind]);
}

void GlRenderer::DrawBlobs(const RenderQueue& queue, const glm::mat4& viewProjection) {
  if (queue.blobs.empty()) return;
  blobProgram_.Use();
  glUniformMatrix4fv(u_->blobViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  blobQuad_->DrawInstances(queue.blobs);
}

void GlRenderer::DrawSprites(const RenderQueue& queue, const glm::mat4& viewProjection) {
  if (queue.sprites.empty()) return;
  const Uniforms& u = *u_;
  spriteProgram_.Use();
  glUniformMatrix4fv(u.spriteViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  // The sampler reads texture unit 0, the unit made active next, so the binds in the loop reach
  // it.
  glUniform1i(u.spriteTexture, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(spriteQuad_->instances.vao);
  // One draw per sprite, since each has its own model, colour, fill and texture. Without a sprite
  // the shader draws a plain ring and ignores whatever texture is bound.
  for (const GroundSprite& s : queue.sprites) {
    glUniformMatrix4fv(u.spriteModel, 1, GL_FALSE, glm::value_ptr(s.model));
    glUniform4fv(u.spriteColor, 1, glm::value_ptr(s.color));
    glUniform1f(u.fill, s.fill);
    glUniform1i(u.hasFill, s.hasFill ? 1 : 0);
    glUniform1i(u.hasTexture, s.sprite ? 1 : 0);
    if (s.sprite) glBindTexture(GL_TEXTURE_2D, textures_->TextureOf(*s.sprite));
    glDrawElements(GL_TRIANGLES, spriteQuad_->indexCount, GL_UNSIGNED_SHORT, nullptr);
  }
}

void GlRenderer::DrawLines(const RenderQueue& queue, const glm::mat4& viewProjection) {
  if (queue.lines.empty()) return;
  lineProgram_.Use();
  glUniformMatrix4fv(u_->lineViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glBindVertexArray(lines_->vao);
  Upload(GL_ARRAY_BUFFER, lines_->buffer, lines_->capacity, queue.lines.data(),
         queue.lines.size() * sizeof(LineVertex));
  // The bands are made of plain triangles, three vertices each and no index buffer, so the queue's
  // vertex count should be a multiple of three.
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(queue.lines.size()));
}

void GlRenderer::DrawParticles(const RenderQueue& queue, const glm::mat4& viewProjection) {
  if (queue.particles.empty()) return;
  const Uniforms& u = *u_;
  particleProgram_.Use();
  glUniformMatrix4fv(u.particleViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  // The shader spreads each quad along these two camera axes, which keeps the dots facing the
  // viewer.
  glUniform3fv(u.cameraRight, 1, glm::value_ptr(queue.camera.right));
  glUniform3fv(u.cameraUp, 1, glm::value_ptr(queue.camera.up));
  particleQuad_->DrawInstances(queue.particles);
}

}  // namespace backend
