// Texture times colour, with fog; no lighting.
#pragma queue 2000
uniform vec4 _Color;
uniform sampler2D _MainTex;

#ifdef VERTEX
out vec2 v_uv;
out vec3 v_world;
out vec4 v_color;
void main() {
    vec4 world = _ObjectToWorld * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = _MatrixVP * world;
}
#endif

#ifdef FRAGMENT
in vec2 v_uv;
in vec3 v_world;
in vec4 v_color;
out vec4 fragColor;
void main() {
    vec4 c = MAIN_TEXEL(v_uv) * _Color * v_color;
    fragColor = vec4(applyFog(c.rgb, distance(v_world, _WorldSpaceCameraPos)), c.a);
}
#endif
