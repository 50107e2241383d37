// The tutorial's swipe arrow: chevrons drawn from the texture coordinates, so moving
// the texture offset ("_MainTex_ST", tiling xy and offset zw) makes them flow.
#pragma queue 3000
#pragma blend alpha
#pragma zwrite off
#pragma cull off
uniform vec4 _Color;
uniform vec4 _MainTex_ST;

#ifdef VERTEX
out vec2 v_uv;
void main() {
    v_uv = a_uv * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_position, 1.0));
}
#endif

#ifdef FRAGMENT
in vec2 v_uv;
out vec4 fragColor;
void main() {
    float across = abs(fract(v_uv.x) - 0.5) * 2.0;
    // Three chevrons up the quad, their points in the middle.
    float band = fract(v_uv.y * 3.0 + across * 0.6);
    float inside = step(0.5, band) * (1.0 - step(0.9, across));
    // Fades in from the tail so the flow reads as a direction.
    float fade = clamp(fract(v_uv.y) * 1.5, 0.0, 1.0);
    fragColor = vec4(_Color.rgb, _Color.a * inside * fade);
}
#endif
