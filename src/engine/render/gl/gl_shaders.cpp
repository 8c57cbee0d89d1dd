/*
 * GLSL sources for the mesh, shadow, post and UI programs. The attribute locations must match the
 * vertex layouts set up in the C++ code, and the uniform names must match the strings looked up
 * there. The post shaders share one vertex stage that makes its triangle from the vertex index
 * alone.
 */
#include "engine/render/gl/gl_shaders.h"

namespace pursuit::gl::shaders {

// Lights per vertex. The cofactor matrix needs no division: a scale of (2, 1, 1) gives (1, 2, 2),
// which is the inverse transpose (0.5, 1, 1) times the determinant 2. sign(det) turns the normal
// back for mirrored models, where that factor is negative.
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
uniform mat4 uViewProj;
uniform vec4 uColor;
uniform vec4 uUvTransform;  // scale in xy, offset in zw
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uUnlit;
out vec4 vColor;
out vec2 vUv;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  gl_Position = uViewProj * (model * vec4(aPos, 1.0));
  vec4 base = aColor * uColor;
  if (uUnlit == 0) {
    // Normals go through the inverse transpose; the cofactor matrix is that up to scale.
    mat3 a = mat3(model);
    mat3 cof = mat3(cross(a[1], a[2]), cross(a[2], a[0]), cross(a[0], a[1]));
    float det = dot(a[0], cross(a[1], a[2]));
    vec3 n = normalize(cof * aNormal) * sign(det);
    float diffuse = max(dot(n, uToLight), 0.0);
    base.rgb *= uAmbient + uLightColor * diffuse;
  }
  vColor = base;
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
}
)";

// Emission is added after lighting and texture, so neither darkens it, and it leaves alpha
// unchanged.
const char* const kMeshFragment = R"(#version 330 core
uniform sampler2D uTex;
uniform int uHasTex;
uniform vec3 uEmission;
in vec4 vColor;
in vec2 vUv;
out vec4 fragColor;
void main() {
  vec4 c = vColor;
  if (uHasTex != 0) c *= texture(uTex, vUv);
  c.rgb += uEmission;
  fragColor = c;
}
)";

// Places a corner at centre + axisA * x + axisB * y on the ground plane, where the second
// component is world z. vLocal is 1 at the footprint's edge and 1.6 at the quad's.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCenterAxisA;
layout(location = 2) in vec4 iAxisBAlpha;
uniform mat4 uViewProj;
uniform float uHeight;
out vec2 vLocal;
out float vAlpha;
const float kMargin = 1.6;  // room around the footprint for the soft edge
void main() {
  vec2 c = aCorner * kMargin;
  vec2 p = iCenterAxisA.xy + iCenterAxisA.zw * c.x + iAxisBAlpha.xy * c.y;
  gl_Position = uViewProj * vec4(p.x, uHeight, p.y, 1.0);
  vLocal = c;
  vAlpha = iAxisBAlpha.z;
}
)";

// Along one axis, vLocal 0.8 gives d = 0.2 and full strength, 1.0 gives d = 0.4 and about 84
// percent, and 1.6 gives d = 1 and nothing. The margin of 1.6 in the vertex shader is thus just
// enough; a smaller one would cut the fade off.
const char* const kShadowFragment = R"(#version 330 core
in vec2 vLocal;
in float vAlpha;
out vec4 fragColor;
void main() {
  // A rounded rectangle: dark in the middle, fading across the footprint's edge.
  float d = length(max(abs(vLocal) - vec2(0.6), 0.0));
  fragColor = vec4(0.0, 0.0, 0.0, vAlpha * (1.0 - smoothstep(0.2, 1.0, d)));
}
)";

// Vertices 0, 1 and 2 get uv (0,0), (2,0) and (0,2), so positions (-1,-1), (3,-1) and (-1,3). The
// part on screen has uv 0..1.
const char* const kFullscreenVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  // One triangle that covers the screen.
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// With linear filtering the four diagonal taps average a block of source pixels, which steadies
// small highlights when shrinking to a quarter. The threshold is a ramp, not a cut: with threshold
// 0.8, a brightness of 0.9 keeps 0.1 / 0.2 = half its colour.
const char* const kBrightFragment = R"(#version 330 core
uniform sampler2D uTex;
uniform vec2 uTexel;  // one source pixel
uniform float uThreshold;
in vec2 vUv;
out vec4 fragColor;
void main() {
  vec3 c = texture(uTex, vUv + uTexel * vec2(-1.0, -1.0)).rgb +
           texture(uTex, vUv + uTexel * vec2(1.0, -1.0)).rgb +
           texture(uTex, vUv + uTexel * vec2(-1.0, 1.0)).rgb +
           texture(uTex, vUv + uTexel * vec2(1.0, 1.0)).rgb;
  c *= 0.25;
  float bright = max(max(c.r, c.g), c.b);
  float keep = max(bright - uThreshold, 0.0) / max(1.0 - uThreshold, 1e-3);
  fragColor = vec4(c * keep, 1.0);
}
)";

// The weights sum to 1 (0.2270 + 2 * 0.3162 + 2 * 0.0703), so blurring keeps the brightness. The
// fractional offsets fall between texels, so linear filtering blends two per read and five reads
// cover nine texels.
const char* const kBlurFragment = R"(#version 330 core
uniform sampler2D uTex;
uniform vec2 uStep;  // one texel along the blur direction
in vec2 vUv;
out vec4 fragColor;
void main() {
  vec3 c = texture(uTex, vUv).rgb * 0.2270;
  c += (texture(uTex, vUv + uStep * 1.3846).rgb + texture(uTex, vUv - uStep * 1.3846).rgb) * 0.3162;
  c += (texture(uTex, vUv + uStep * 3.2308).rgb + texture(uTex, vUv - uStep * 3.2308).rgb) * 0.0703;
  fragColor = vec4(c, 1.0);
}
)";

// Bloom is added before the vignette, which therefore tints it too. With intensity 0.4 and
// smoothness 0.5 the vignette starts at r = 0.6 and reaches about 0.9 in the corners. The 1e-3
// floor keeps the two smoothstep edges apart, since equal edges are undefined.
const char* const kCompositeFragment = R"(#version 330 core
uniform sampler2D uTex;
uniform sampler2D uBloom;
uniform float uBloomIntensity;  // 0: no bloom
uniform vec4 uVignetteColor;
uniform float uVignetteIntensity;  // 0: no vignette
uniform float uVignetteSmoothness;
uniform float uAspect;
in vec2 vUv;
out vec4 fragColor;
void main() {
  vec3 c = texture(uTex, vUv).rgb;
  if (uBloomIntensity > 0.0) c += texture(uBloom, vUv).rgb * uBloomIntensity;
  if (uVignetteIntensity > 0.0) {
    // 0 in the centre, 1 in the corners, round on any screen shape.
    vec2 d = (vUv - 0.5) * vec2(uAspect, 1.0);
    float r = length(d) / length(vec2(uAspect, 1.0) * 0.5);
    float start = 1.0 - uVignetteIntensity;
    float v = smoothstep(start, start + max(uVignetteSmoothness, 1e-3), r);
    c = mix(c, uVignetteColor.rgb, v * uVignetteColor.a);
  }
  fragColor = vec4(c, 1.0);
}
)";

// Keep this curve in step with kCompositeFragment, or the vignette changes its look when bloom is
// toggled.
const char* const kVignetteFragment = R"(#version 330 core
uniform vec4 uVignetteColor;
uniform float uVignetteIntensity;
uniform float uVignetteSmoothness;
uniform float uAspect;
in vec2 vUv;
out vec4 fragColor;
void main() {
  // The same curve as the composite; blending gives mix(scene, colour, alpha).
  vec2 d = (vUv - 0.5) * vec2(uAspect, 1.0);
  float r = length(d) / length(vec2(uAspect, 1.0) * 0.5);
  float start = 1.0 - uVignetteIntensity;
  float v = smoothstep(start, start + max(uVignetteSmoothness, 1e-3), r);
  fragColor = vec4(uVignetteColor.rgb, v * uVignetteColor.a);
}
)";

// Takes positions in uScreen units from the top left with y down: on 800x600, (400, 150) maps to
// (0, 0.5) in clip space.
const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
}
)";

// Samples uTex for plain colours as well, so those need a white texel to come out unchanged.
const char* const kUiFragment = R"(#version 330 core
uniform sampler2D uTex;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vColor; }
)";

}  // namespace pursuit::gl::shaders
