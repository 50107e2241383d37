// A picture that burns away in flecks: _CutOff 0 shows it whole, 1 has burnt it all; the
// flecks just about to go glow in _EdgeColor. The flecks are fixed on the screen, so a
// picture that moves while it burns keeps its pattern only while it stands still.
#pragma queue 3000
#pragma blend alpha
#pragma zwrite off
#pragma cull off
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _CutOff;
uniform vec4 _EdgeColor;

#ifdef VERTEX
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_position, 1.0));
}
#endif

#ifdef FRAGMENT
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

// Smooth value noise in 0..1.
float flecks(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    float a = mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x);
    float b = mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), u.x);
    return mix(a, b, u.y);
}

void main() {
    vec4 base = texture(_MainTex, v_uv) * _Color * v_color;
    float n = flecks(gl_FragCoord.xy / 5.0);
    if (_CutOff > 0.0 && n < _CutOff) {
        discard;
    }
    float edge = _CutOff > 0.0 ? 1.0 - smoothstep(0.0, 0.08, n - _CutOff) : 0.0;
    fragColor = vec4(mix(base.rgb, _EdgeColor.rgb, edge), base.a);
}
#endif
