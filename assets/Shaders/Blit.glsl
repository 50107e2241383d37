// A full-screen pass that copies the image as it is.
#pragma cull off
uniform sampler2D _MainTex;

#ifdef VERTEX
out vec2 v_uv;
void main() { gl_Position = fullScreenTriangle(v_uv); }
#endif

#ifdef FRAGMENT
in vec2 v_uv;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, v_uv); }
#endif
