// A chest model shown inside a scrolling list: lit like the scene's models, but cut off
// above _ClipUp and below _ClipDown (heights on the screen, -1 at the bottom to 1 at the
// top), so the chest disappears with the list's edges rather than drawing over them.
#pragma queue 2000
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _ClipUp;
uniform float _ClipDown;

#ifdef VERTEX
out vec3 v_normal;
out vec2 v_uv;
out float v_screenY;
void main() {
    vec4 world = _ObjectToWorld * vec4(a_position, 1.0);
    v_normal = transpose(inverse(mat3(_ObjectToWorld))) * a_normal;
    v_uv = a_uv;
    gl_Position = _MatrixVP * world;
    v_screenY = gl_Position.y / gl_Position.w;
}
#endif

#ifdef FRAGMENT
in vec3 v_normal;
in vec2 v_uv;
in float v_screenY;
out vec4 fragColor;
void main() {
    // Both 0 means the chest was never cut: draw it whole.
    bool cut = _ClipUp != 0.0 || _ClipDown != 0.0;
    if (cut && (v_screenY > _ClipUp || v_screenY < _ClipDown)) {
        discard;
    }
    vec4 albedo = texture(_MainTex, v_uv) * _Color;
    float ndl = max(dot(normalize(v_normal), _LightDir), 0.0);
    fragColor = vec4(albedo.rgb * (_AmbientColor.rgb + _LightColor.rgb * ndl), albedo.a);
}
#endif
