// A texture with a slanted band of light sweeping across it. _FlowLightOffset moves the
// band along x; _IsOpenFlowLight switches it off between sweeps. On atlas sprites the
// _WidthRate / _HeightRate / _OffsetXRate / _OffsetYRate rectangle maps the band onto the
// sprite alone; left at 0 they stand for the whole texture.
#pragma queue 3000
#pragma blend alpha
#pragma zwrite off
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _FlowLightOffset;
uniform float _IsOpenFlowLight;
uniform float _WidthRate;
uniform float _HeightRate;
uniform float _OffsetXRate;
uniform float _OffsetYRate;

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
void main() {
    vec4 base = texture(_MainTex, v_uv) * _Color * v_color;
    vec2 size = vec2(_WidthRate > 0.0 ? _WidthRate : 1.0, _HeightRate > 0.0 ? _HeightRate : 1.0);
    vec2 local = (v_uv - vec2(_OffsetXRate, _OffsetYRate)) / size;
    float x = local.x + local.y * 0.3 - _FlowLightOffset;
    float band = _IsOpenFlowLight * smoothstep(0.12, 0.0, abs(x));
    fragColor = vec4(base.rgb + vec3(band) * base.a, base.a);
}
#endif
