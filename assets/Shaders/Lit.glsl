// Diffuse lighting from the main directional light plus ambient, with fog.
#pragma queue 2000
uniform vec4 _Color;
uniform sampler2D _MainTex;
// Set on a figure's parts while the low flight camera follows it: each part folds in
// about its own centre, so a tall figure no longer fills the view.
uniform float _ShrinkEnabled;

#ifdef VERTEX
out vec3 v_normal;
out vec2 v_uv;
out vec3 v_world;
out vec4 v_color;
void main() {
    vec3 position = _ShrinkEnabled > 0.5 ? a_position * 0.5 : a_position;
    vec4 world = _ObjectToWorld * vec4(position, 1.0);
    v_world = world.xyz;
    v_normal = transpose(inverse(mat3(_ObjectToWorld))) * a_normal;
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = _MatrixVP * world;
}
#endif

#ifdef FRAGMENT
in vec3 v_normal;
in vec2 v_uv;
in vec3 v_world;
in vec4 v_color;
out vec4 fragColor;
void main() {
    vec4 albedo = MAIN_TEXEL(v_uv) * _Color * v_color;
    float ndl = max(dot(normalize(v_normal), _LightDir), 0.0);
    vec3 lit = albedo.rgb * (_AmbientColor.rgb + _LightColor.rgb * ndl);
    fragColor = vec4(applyFog(lit, distance(v_world, _WorldSpaceCameraPos)), albedo.a);
}
#endif
