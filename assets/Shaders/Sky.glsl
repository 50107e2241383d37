// The background of cameras that clear to the sky: one colour, or a gradient from
// the bottom through the horizon to the top by view direction.
#pragma queue 1000
uniform vec4 _SkyTop;
uniform vec4 _SkyHorizon;
uniform vec4 _SkyBottom;
uniform float _SkyMode;

#ifdef VERTEX
out vec2 v_ndc;
void main() {
    vec2 uv;
    vec4 p = fullScreenTriangle(uv);
    v_ndc = p.xy;
    gl_Position = p;
}
#endif

#ifdef FRAGMENT
in vec2 v_ndc;
out vec4 fragColor;
void main() {
    if (_SkyMode < 0.5) {
        fragColor = vec4(_SkyBottom.rgb, 1.0);
        return;
    }
    vec4 farPoint = _InvMatrixVP * vec4(v_ndc, 1.0, 1.0);
    vec4 nearPoint = _InvMatrixVP * vec4(v_ndc, -1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    vec3 c = dir.y >= 0.0 ? mix(_SkyHorizon.rgb, _SkyTop.rgb, pow(dir.y, 0.6))
                          : mix(_SkyHorizon.rgb, _SkyBottom.rgb, pow(-dir.y, 0.6));
    fragColor = vec4(c, 1.0);
}
#endif
