// The head start's rush: thin streaks flying outward from the middle of the view, added
// over the scene. _MainColor fades them from black (unseen) to the full _TintColor.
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
float hash(float n) { return fract(sin(n) * 43758.5453); }
void main() {
    vec2 d = v_uv * 2.0 - 1.0;
    float r = length(d);
    float angle = atan(d.y, d.x) / 6.2831853 + 0.5;
    float lane = floor(angle * 96.0);
    float seed = hash(lane);
    // Each streak runs outward at its own pace and leaves the middle clear.
    float head = fract(_Time.y * (0.8 + seed) + seed * 7.0);
    float streak = smoothstep(0.0, 0.1, r - head * 1.4 + 0.3) * smoothstep(0.35, 0.0, r - head * 1.4);
    float thin = step(0.55, seed) * (1.0 - abs(fract(angle * 96.0) - 0.5) * 2.0);
    float a = clamp(streak * thin * smoothstep(0.2, 0.7, r), 0.0, 1.0);
    fragColor = vec4(_MainColor.rgb * a, a);
}
#endif
