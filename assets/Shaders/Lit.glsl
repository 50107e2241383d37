// Diffuse lighting from the main directional light plus ambient, with fog.
#pragma queue 2000
uniform vec4 _Color;
uniform sampler2D _MainTex;
// Set on a figure's parts while the low flight camera follows it: each part folds in
// about its own centre, so a tall figure no longer fills the view.
uniform float _ShrinkEnabled;

// On a faceted mesh (FLAT_NORMALS) the light is the same over each triangle: it is worked out
// at the corners and not interpolated, which spares the pixels a normal and its normalize.
#ifdef VERTEX
#ifdef FLAT_NORMALS
flat out vec3 v_light;
#else
out vec3 v_normal;
#endif
out vec2 v_uv;
out vec3 v_world;
out vec4 v_color;
void main() {
    vec3 position = _ShrinkEnabled > 0.5 ? a_position * 0.5 : a_position;
    vec4 world = _ObjectToWorld * vec4(position, 1.0);
    v_world = world.xyz;
    vec3 normal = transpose(inverse(mat3(_ObjectToWorld))) * a_normal;
#ifdef FLAT_NORMALS
    v_light = _AmbientColor.rgb + _LightColor.rgb * max(dot(normalize(normal), _LightDir), 0.0);
#else
    v_normal = normal;
#endif
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = _MatrixVP * world;
}
#endif

#ifdef FRAGMENT
#ifdef FLAT_NORMALS
flat in vec3 v_light;
#else
in vec3 v_normal;
#endif
in vec2 v_uv;
in vec3 v_world;
in vec4 v_color;
out vec4 fragColor;
void main() {
    vec4 albedo = MAIN_TEXEL(v_uv) * _Color * v_color;
#ifdef FLAT_NORMALS
    vec3 lit = albedo.rgb * v_light;
#else
    float ndl = max(dot(normalize(v_normal), _LightDir), 0.0);
    vec3 lit = albedo.rgb * (_AmbientColor.rgb + _LightColor.rgb * ndl);
#endif
    fragColor = vec4(applyFog(lit, distance(v_world, _WorldSpaceCameraPos)), albedo.a);
}
#endif
