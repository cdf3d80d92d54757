/*
 * Puts together the GLSL for one set of features and keeps the resulting Shader under that set.
 * Defines come first and select parts of the shared text, which declares what passes between the
 * stages and sums the lamps for whichever stage needs them. Making an entry does not compile it;
 * that waits for the Shader's first Use().
 */
#include "engine/render/SurfaceShader.h"

#include "engine/core/Engine.h"

namespace nf {
namespace {

// Goes into both stages, so that their varyings agree. A lamp fades to nothing at its range:
// halfway there, reach is 1 - 0.25 = 0.75 and counts squared, as 0.5625. A w of 0 means no fading.
// The 1e-6 keeps the inverse root finite for a point right at the lamp. The wrapped term is 1
// facing the lamp, 0.25 side on, and 0 from a cosine of -1/3 down. PIXEL_LIGHTS may not exceed
// MOST_LIGHTS, the length of the arrays.
constexpr const char* kShared = R"(
VARYING vec4 shade;
VARYING float fogShare;
#if TEXTURED
VARYING vec2 surfaceUv;
#endif
// DISCARDS is 2 where the surface dissolves, and 1 where it is only cut out.
#if DISCARDS > 1
VARYING vec3 localPoint;
#endif
#if RIM
VARYING vec3 glow;
#endif
#if PIXEL_LIGHTS
VARYING vec3 worldPoint, worldNormal, albedo;
#endif

#if VERTEX_LIGHTS || PIXEL_LIGHTS
uniform highp int lightCount;
uniform vec4 lightPlaces[MOST_LIGHTS];  // position, 1 / range squared
uniform vec4 lightCones[MOST_LIGHTS];   // dot(cone, vec4(way to the light, 1)) is 0 at the edge and 1 in the core
uniform vec3 lightColors[MOST_LIGHTS];

// At the pixels, the number of lamps is fixed in the variant, so that the loop unrolls and each lamp's values are read
// straight from where they lie; a point light's or the sun's cone is 1 everywhere, and is left out unless a spot shines.
#if PIXEL_LIGHTS
#define LAMPS PIXEL_LIGHTS
#else
#define LAMPS lightCount
#endif

vec3 DynamicLight(vec3 point, vec3 normal) {
    vec3 sum = vec3(0);
    for (int i = 0; i < LAMPS; ++i) {
        vec3 way = lightPlaces[i].xyz - point;
        float squared = dot(way, way) + 1e-6;
        way *= inversesqrt(squared);
        float reach = max(1.0 - squared * lightPlaces[i].w, 0.0);
#if PIXEL_LIGHTS && !SPOTS
        float cone = 1.0;
#else
        float cone = clamp(dot(lightCones[i], vec4(way, 1)), 0.0, 1.0);
#endif
        // Wrapped a little around the shape, as light from a large source is.
        sum += lightColors[i] * (reach * reach * cone * max(dot(normal, way) * 0.75 + 0.25, 0.0));
    }
    return sum;
}
#endif
)";

// The probe holds light for +x, -x, +y, -y, +z and -z, in that order. The squares of a unit normal
// add up to 1, so they serve as weights: (0.6, -0.8, 0) takes 0.36 of probe[0] and 0.64 of
// probe[3]. A negative ghost turns that effect off, while 0 is a ghost that has faded out
// entirely. The fog's share is left unclamped here, so that it is interpolated evenly across a
// triangle and clamped at the pixel.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 tint;
layout(location = 4) in vec4 bakedLight;
// Where the vertex lies on its own mesh, so that a dissolve's pattern stays on a skinned body's surface as it moves.
layout(location = 5) in vec3 meshPoint;

uniform mat4 worldToClip, localToWorld;
uniform vec4 color, uvTransform;
uniform vec3 emission, eye, probe[6];
uniform vec2 fogRamp;
uniform float bakedScale, frost, ghost;

void main() {
    // A skinned mesh comes posed in the world, with nothing to move it further.
    vec3 point = (localToWorld * vec4(position, 1)).xyz;
    vec3 facing = normalize(mat3(localToWorld) * normal);
    gl_Position = worldToClip * vec4(point, 1);
    fogShare = gl_Position.w * fogRamp.x + fogRamp.y;

#if PROBE
    vec3 toward = max(facing, 0.0), away = min(facing, 0.0);
    vec3 light = mat3(probe[0], probe[2], probe[4]) * (toward * toward) +
                 mat3(probe[1], probe[3], probe[5]) * (away * away);
#else
    vec3 light = bakedLight.rgb * bakedScale;
#endif
#if VERTEX_LIGHTS
    light += DynamicLight(point, facing);
#endif
    vec4 base = tint * color;
    shade = vec4(base.rgb * (light + emission), base.a);

#if RIM
    float rim = 1.0 - abs(dot(facing, normalize(eye - point)));
    glow = vec3(0.45, 0.7, 0.95) * (0.3 + rim * rim) * max(frost, float(ghost >= 0.0));
    shade.rgb *= 1.0 - 0.6 * frost;
    if (ghost >= 0.0) shade.a *= ghost * (0.15 + rim);
#endif
#if TEXTURED
    surfaceUv = uv * uvTransform.xy + uvTransform.zw;
#endif
#if DISCARDS > 1
    localPoint = meshPoint;
#endif
#if PIXEL_LIGHTS
    worldPoint = point;
    worldNormal = facing;
    albedo = base.rgb;
#endif
}
)";

// The order matters: lamps are added before the texture, which colours them, and the rim's glow
// after it, so that it keeps its own colour. The cutoff tests the alpha with the texture's
// included. The waves add between -0.45 and 0.45, so a dissolve removes nothing up to 0.08 and
// everything past 0.98. At 0.5, a pixel whose waves cancel out has a margin of 0.03, below 0.04,
// and shows the edge colour. A leastAlpha of 1 makes the result opaque.
constexpr const char* kFragment = R"(
uniform sampler2D surface;
uniform vec3 fogColor, dissolveEdge;
uniform float leastAlpha, cutoff, dissolve;
out vec4 result;

void main() {
    vec4 pixel = shade;
#if PIXEL_LIGHTS
    pixel.rgb += albedo * DynamicLight(worldPoint, normalize(worldNormal));
#endif
#if TEXTURED
    pixel *= texture(surface, surfaceUv);
#endif
#if RIM
    pixel.rgb += glow;
#endif
#if DISCARDS
    if (pixel.a < cutoff) discard;
#endif
#if DISCARDS > 1
    // A software renderer works out both ways of a branch at every pixel, and leaves out the results of one: the
    // pattern is left out of the shader altogether where nothing dissolves.
    if (dissolve > 0.0) {
        vec3 waves = sin(localPoint * 23.0 + 2.0 * sin(localPoint.yzx * 17.0));
        float margin = 0.53 + dot(waves, vec3(0.15)) - dissolve;
        if (margin < 0.0) discard;
        if (margin < 0.04) pixel.rgb = dissolveEdge;
    }
#endif
    result = vec4(mix(pixel.rgb, fogColor, clamp(fogShare, 0.0, 1.0)), max(pixel.a, leastAlpha));
}
)";

// A map's entries stay where they are as others are added, so the references handed out remain
// valid.
struct Variants {
    std::map<SurfaceFeatures, Shader> shaders;
};

}  // namespace

Shader& SurfaceShader(SurfaceFeatures features) {
    auto& shaders = Engine::Get<Variants>().shaders;
    if (const auto known = shaders.find(features); known != shaders.end()) return known->second;

    // The flags become 0 or 1 for the #if lines to test. A dissolve counts only together with
    // discards: both give 2, discards alone 1, and dissolves alone 0.
    const std::pair<const char*, int> settings[] = {
        {"TEXTURED", features.textured},
        {"PROBE", features.probe},
        {"VERTEX_LIGHTS", features.vertexLights},
        {"PIXEL_LIGHTS", features.pixelLights},
        {"SPOTS", features.spots},
        {"DISCARDS", features.discards ? 1 + features.dissolves : 0},
        {"RIM", features.rim},
        {"MOST_LIGHTS", kMostLights},
    };
    // The defines have to stand before the shared text, whose #if lines and array sizes use them.
    std::string shared;
    for (const auto& [name, value] : settings) shared += fmt::format("#define {} {}\n", name, value);
    shared += kShared;
    return shaders
        .try_emplace(features, "surface", "#define VARYING out\n" + shared + kVertex,
                     "#define VARYING in\n" + shared + kFragment)
        .first->second;
}

}  // namespace nf
