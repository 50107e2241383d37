/*
 * Gives a texture its GL name, uploading pixels when the stored copy is stale. The GL object hangs
 * on the texture itself, tagged with the context generation and the pixel version it was made
 * from. Both must match for the quick return; otherwise the upload runs and records the new
 * version.
 */
#include "engine/render/GlTexture.h"

#include "engine/render/GlWindow.h"
#include "engine/render/Texture.h"

namespace engine {

GlTexture::~GlTexture() {
    // Names end with their context, and a later one may hand out the same number, so deleting an
    // old name could destroy an unrelated texture.
    if (GlWindow::contextAlive() && generation == GlWindow::generation()) {
        glDeleteTextures(1, &name);
    }
}

GLuint GlTexture::of(const Texture& texture) {
    auto* existing = dynamic_cast<GlTexture*>(texture.gpu());
    if (existing && existing->generation == GlWindow::generation() &&
        texture.gpuVersion() == texture.version()) {
        return existing->name;
    }
    GLuint name = 0;
    std::unique_ptr<GlTexture> fresh;
    // Stale pixels in the same context reuse the name; a new context needs a new object.
    if (existing && existing->generation == GlWindow::generation()) {
        name = existing->name;
    } else {
        fresh = std::make_unique<GlTexture>();
        fresh->generation = GlWindow::generation();
        glGenTextures(1, &fresh->name);
        name = fresh->name;
    }
    glBindTexture(GL_TEXTURE_2D, name);
    GLenum format = GL_RGBA;
    GLint internal = GL_RGBA8;
    switch (texture.format()) {
    case TextureFormat::RGBA32:
        break;
    case TextureFormat::RGB24:
        format = GL_RGB;
        internal = GL_RGB8;
        break;
    case TextureFormat::Alpha8: {
        format = GL_RED;
        internal = GL_R8;
        // Alpha textures read as white with the stored alpha.
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        break;
    }
    }
    // Rows are tightly packed. A 3 pixel wide RGB24 row is 9 bytes, but the default alignment of 4
    // would step 12.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internal, texture.width(), texture.height(), 0, format, GL_UNSIGNED_BYTE,
                 texture.data().data());
    GLint filter = texture.filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps, so without this
    // the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    GLint wrap = texture.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (fresh) {
        texture.setGpu(std::move(fresh), texture.version());
    } else {
        texture.markUploaded(texture.version());
    }
    return name;
}

} // namespace engine
