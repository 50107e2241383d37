// Put in front of every shader: the values the engine sets and shared helpers.
uniform mat4 _MatrixVP;
uniform mat4 _MatrixV;
uniform mat4 _InvMatrixVP;
uniform vec3 _WorldSpaceCameraPos;
uniform vec3 _LightDir;     // towards the light
uniform vec4 _LightColor;
uniform vec4 _AmbientColor;
uniform vec4 _FogColor;
uniform vec4 _FogParams;    // mode (0 off, 1 linear, 2 exp, 3 exp2), start, end, density
uniform vec4 _Time;         // t / 20, t, 2t, 3t

// 1 where there is no fog, 0 where the fog colour covers everything. The engine builds
// each program once per fog mode (FOG_MODE, as _FogParams.x), so the pixels run only the
// mode's own formula: the software rasteriser runs every branch of a uniform test.
#ifndef FOG_MODE
#define FOG_MODE 0
#endif
float fogFactor(float dist) {
#if FOG_MODE == 1
    return clamp((_FogParams.z - dist) / max(_FogParams.z - _FogParams.y, 1e-4), 0.0, 1.0);
#elif FOG_MODE == 2
    return clamp(exp(-_FogParams.w * dist), 0.0, 1.0);
#elif FOG_MODE == 3
    float d = _FogParams.w * dist;
    return clamp(exp(-d * d), 0.0, 1.0);
#else
    return 1.0;
#endif
}

vec3 applyFog(vec3 color, float dist) { return mix(_FogColor.rgb, color, fogFactor(dist)); }

// The material's main texture at `uv`. A material without one reads white, so the engine
// builds its program with MAIN_TEX_WHITE and no pixel samples a texture for it.
#ifdef MAIN_TEX_WHITE
#define MAIN_TEXEL(uv) vec4(1.0)
#else
#define MAIN_TEXEL(uv) texture(_MainTex, uv)
#endif

#ifdef VERTEX
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
// The object's matrix comes per instance, so objects sharing a mesh and material
// draw in one call.
layout(location = 4) in mat4 a_objectToWorld;
#define _ObjectToWorld a_objectToWorld

// One triangle over the whole view, drawn with three vertices and no buffers.
vec4 fullScreenTriangle(out vec2 uv) {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    uv = p;
    return vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
#endif
