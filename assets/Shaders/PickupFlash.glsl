// The power-up flash: a soft round glow added over the scene, whose brightness the pickup
// effect drives through _MainColor (white at the pickup, black when the flash is over).
#pragma queue 3100
#pragma blend add
#pragma zwrite off
uniform vec4 _MainColor;

#ifdef VERTEX
out vec2 v_uv;
void main() {
    v_uv = a_uv;
    gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_position, 1.0));
}
#endif

#ifdef FRAGMENT
in vec2 v_uv;
out vec4 fragColor;
void main() {
    vec2 d = v_uv * 2.0 - 1.0;
    float r = length(d);
    // Four rays and a round core.
    float rays = pow(max(0.0, 1.0 - abs(d.x * d.y) * 12.0), 4.0) * (1.0 - r);
    float glow = clamp(1.0 - r, 0.0, 1.0);
    float a = clamp(glow * glow + rays, 0.0, 1.0);
    fragColor = vec4(_MainColor.rgb * a, a);
}
#endif
