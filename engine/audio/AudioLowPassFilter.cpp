/*
 * Registers the low-pass filter component; its fields are declared in the header.
 */
#include "engine/audio/AudioLowPassFilter.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioLowPassFilter);

} // namespace engine
