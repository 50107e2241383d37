// A full-screen pass that drains the colour: _Amount 0 keeps the image, 1 is grey.
#pragma cull off
uniform sampler2D _MainTex;
uniform float _Amount;

#ifdef VERTEX
out vec2 v_uv;
void main() { gl_Position = fullScreenTriangle(v_uv); }
#endif

#ifdef FRAGMENT
in vec2 v_uv;
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTex, v_uv);
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    fragColor = vec4(mix(c.rgb, vec3(grey), _Amount), c.a);
}
#endif
