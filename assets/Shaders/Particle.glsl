// Billboard particles: texture times material and particle colour, alpha blended.
// With _Round at 1 an untextured particle is a soft disc instead of a square.
#pragma queue 3000
#pragma blend alpha
#pragma zwrite off
#pragma cull off
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _Round;

#ifdef VERTEX
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = _MatrixVP * _ObjectToWorld * vec4(a_position, 1.0);
}
#endif

#ifdef FRAGMENT
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
void main() {
    vec4 c = MAIN_TEXEL(v_uv) * _Color * v_color;
    float disc = 1.0 - smoothstep(0.5, 1.0, length(v_uv * 2.0 - 1.0));
    c.a *= mix(1.0, disc, _Round);
    fragColor = c;
}
#endif
