// A full-screen fisheye: _Distortion 0 keeps the image; more magnifies the middle and
// bends the edges outward.
#pragma cull off
uniform sampler2D _MainTex;
uniform float _Distortion;

#ifdef VERTEX
out vec2 v_uv;
void main() { gl_Position = fullScreenTriangle(v_uv); }
#endif

#ifdef FRAGMENT
in vec2 v_uv;
out vec4 fragColor;
void main() {
    vec2 p = v_uv * 2.0 - 1.0;
    float r2 = dot(p, p);
    vec2 q = p * (1.0 + _Distortion * r2) / (1.0 + 2.0 * max(_Distortion, 0.0));
    fragColor = texture(_MainTex, clamp(q * 0.5 + 0.5, 0.0, 1.0));
}
#endif
