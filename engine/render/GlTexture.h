#pragma once

#include "engine/render/GpuResource.h"

#include <epoxy/gl.h>

namespace engine {

class Texture;

// A texture's GL name in the current context, re-uploaded when its pixels were
// applied since the last upload.
class GlTexture : public GpuResource {
public:
    ~GlTexture() override;
    static GLuint of(const Texture& texture);

    GLuint name = 0;
    unsigned generation = 0;
};

} // namespace engine
