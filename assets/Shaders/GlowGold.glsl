// The soft gold halo behind pickups, added over the scene. _MainColor is the scene's glow
// colour; the halo fades out towards _Falloff units from the camera, the distance at which
// the transparent effects are culled, so glows do not pop when they appear.
// Every halo pulses, growing by _PulseScale of its size and back over _PulsePeriod seconds.
// The pulse is worked out here from the shared clock rather than by a clip on each pickup:
// a track holds a thousand coins, and a clip on each moved every one of their transforms
// every frame, seen or not.
#pragma queue 3050
#pragma blend add
#pragma zwrite off
#pragma cull off
uniform vec4 _MainColor;
uniform float _Falloff;
uniform float _PulseScale;
uniform float _PulsePeriod;

#ifdef VERTEX
out vec2 v_uv;
out float v_fade;
void main() {
    v_uv = a_uv;
    float grow = 1.0;
    if (_PulsePeriod > 0.0) {
        float phase = fract(_Time.y / _PulsePeriod);
        grow += _PulseScale * (1.0 - abs(1.0 - 2.0 * phase));
    }
    vec4 world = _ObjectToWorld * vec4(a_position.xy * grow, a_position.z, 1.0);
    float dist = length(world.xyz - _WorldSpaceCameraPos);
    v_fade = _Falloff > 0.0 ? clamp(1.0 - dist / _Falloff, 0.0, 1.0) : 1.0;
    gl_Position = _MatrixVP * world;
}
#endif

#ifdef FRAGMENT
in vec2 v_uv;
in float v_fade;
out vec4 fragColor;
void main() {
    float r = length(v_uv * 2.0 - 1.0);
    float a = pow(clamp(1.0 - r, 0.0, 1.0), 2.0) * v_fade * _MainColor.a;
    fragColor = vec4(_MainColor.rgb * a, a);
}
#endif
