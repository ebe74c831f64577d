#pragma once
// GLSL 3.30 sources of the world renderer's programs. Light: one directional sun plus a
// soft sky/ground ambient, and a little distance haze toward the clear colour. Fragment work
// is kept small: software GL (llvmpipe) spends most of a frame there.
namespace backend::shaders {

// Instanced primitive meshes: per vertex position and normal, per instance colour and model.
// Lit per vertex (faces are flat or finely divided, so it reads the same as per pixel), which
// keeps the fragment work of software GL to one interpolated colour.
inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iColor;
layout(location = 3) in mat4 iModel;
uniform mat4 uViewProjection;
uniform vec3 uSunDirection;   // toward the sun
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uHazeColor;
uniform vec2 uHaze;           // start and full distance, metres
out vec4 vColor;
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  // The model matrix turns normals right for the axis-aligned faces of boxes and planes and
  // for evenly scaled round shapes, which is all the game draws; no inverse per vertex.
  vec3 n = normalize(mat3(iModel) * aNormal);
  float sun = max(dot(n, uSunDirection), 0.0);
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  vec3 lit = iColor.rgb * (ambient + uSunColor * sun);
  float haze = clamp((distance(world.xyz, uCameraPosition) - uHaze.x) / (uHaze.y - uHaze.x), 0.0, 1.0);
  vColor = vec4(mix(lit, uHazeColor, haze * 0.5), iColor.a);
  gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kMeshFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Blob shadows: a soft dark disc on the ground per instance.
inline constexpr const char* kBlobVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;   // unit plane corner, x and z in -0.5..0.5
layout(location = 2) in vec4 iBlob;       // centre, radius
layout(location = 3) in float iStrength;
uniform mat4 uViewProjection;
out vec2 vLocal;
out float vStrength;
void main() {
  vLocal = aPosition.xz * 2.0;
  vStrength = iStrength;
  vec3 world = iBlob.xyz + vec3(aPosition.x, 0.0, aPosition.z) * 2.0 * iBlob.w;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

inline constexpr const char* kBlobFragment = R"(#version 330 core
in vec2 vLocal;
in float vStrength;
out vec4 fragColor;
void main() {
  float r = length(vLocal);
  fragColor = vec4(0.05, 0.07, 0.05, vStrength * (1.0 - smoothstep(0.25, 1.0, r)));
}
)";

// Particles: camera-facing soft dots.
inline constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;   // unit plane corner, x and z in -0.5..0.5
layout(location = 2) in vec4 iParticle;   // position, size
layout(location = 3) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vLocal;
out vec4 vColor;
void main() {
  vLocal = aPosition.xz * 2.0;
  vColor = iColor;
  vec3 world = iParticle.xyz + (uCameraRight * aPosition.x + uCameraUp * aPosition.z) * iParticle.w;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(#version 330 core
in vec2 vLocal;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float r = length(vLocal);
  float a = 1.0 - smoothstep(0.55, 1.0, r);
  fragColor = vec4(vColor.rgb * (1.15 - 0.3 * r), vColor.a * a);
}
)";

// Line bands: chevrons pointing along the line (toward growing u), scrolled by u.
inline constexpr const char* kLineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kLineFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float f = fract(vUv.x + abs(vUv.y - 0.5) * 0.9);
  float chevron = smoothstep(0.0, 0.06, f) * (1.0 - smoothstep(0.40, 0.46, f));
  float edge = smoothstep(0.0, 0.12, vUv.y) * (1.0 - smoothstep(0.88, 1.0, vUv.y));
  fragColor = vec4(vColor.rgb, vColor.a * edge * mix(0.25, 1.0, chevron));
}
)";

// Flat sprites on the ground: the sprite's texture (or a plain ring) tinted, with the part
// beyond the fill amount (clockwise from +z) dimmed.
inline constexpr const char* kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
uniform mat4 uModel;
out vec2 vUv;
void main() {
  vUv = aPosition.xz + 0.5;
  gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kSpriteFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTexture;
uniform int uHasTexture;
uniform vec4 uColor;
uniform float uFill;
uniform int uHasFill;
out vec4 fragColor;
void main() {
  vec4 c;
  if (uHasTexture == 1) {
    c = texture(uTexture, vUv);
  } else {
    float r = length(vUv - 0.5) * 2.0;
    c = vec4(1.0, 1.0, 1.0, smoothstep(0.66, 0.70, r) * (1.0 - smoothstep(0.95, 0.99, r)));
  }
  if (uHasFill == 1) {
    vec2 p = vUv - 0.5;
    float turn = fract(atan(p.x, p.y) / 6.2831853 + 1.0);
    if (turn > uFill) c.a *= 0.3;
  }
  fragColor = c * uColor;
}
)";

}  // namespace backend::shaders
