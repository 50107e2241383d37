// The background of cameras that clear to the sky: one colour, or a gradient from
// the bottom through the horizon to the top by view direction.
#pragma queue 1000
uniform vec4 _SkyTop;
uniform vec4 _SkyHorizon;
uniform vec4 _SkyBottom;
uniform float _SkyMode;

#ifdef VERTEX
// The view ray of each corner; rays vary linearly over the screen, so the
// rasteriser can interpolate them and the pixels need no matrices.
out vec3 v_ray;
void main() {
    vec2 uv;
    vec4 p = fullScreenTriangle(uv);
    vec4 farPoint = _InvMatrixVP * vec4(p.xy, 1.0, 1.0);
    vec4 nearPoint = _InvMatrixVP * vec4(p.xy, -1.0, 1.0);
    v_ray = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    // On the far plane, so that it shows only where no geometry was drawn.
    gl_Position = vec4(p.xy, 1.0, 1.0);
}
#endif

#ifdef FRAGMENT
in vec3 v_ray;
out vec4 fragColor;
void main() {
    if (_SkyMode < 0.5) {
        fragColor = vec4(_SkyBottom.rgb, 1.0);
        return;
    }
    float y = v_ray.y * inversesqrt(dot(v_ray, v_ray));
    float t = sqrt(abs(y));
    vec3 c = mix(_SkyHorizon.rgb, y >= 0.0 ? _SkyTop.rgb : _SkyBottom.rgb, t);
    fragColor = vec4(c, 1.0);
}
#endif
