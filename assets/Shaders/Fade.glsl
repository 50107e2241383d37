// A full-screen flash: _TintValue 1 shows the image, 0 only _Color (its alpha scales it).
#pragma cull off
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _TintValue;

#ifdef VERTEX
out vec2 v_uv;
void main() { gl_Position = fullScreenTriangle(v_uv); }
#endif

#ifdef FRAGMENT
in vec2 v_uv;
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTex, v_uv);
    float cover = (1.0 - clamp(_TintValue, 0.0, 1.0)) * _Color.a;
    fragColor = vec4(mix(c.rgb, _Color.rgb, cover), c.a);
}
#endif
