/*
 * Lists the clip path under the subclass's own field name, then the two fade timings.
 */
#include "game/fx/JingleSoundNew.h"

void JingleSoundNew::fields(engine::FieldVisitor& v) {
    fieldsOfClip(v);
    v("fadeUpTime", fadeUpTime);
    v("pauseTime", pauseTime);
}
