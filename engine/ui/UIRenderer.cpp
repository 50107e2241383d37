/*
 * Draws the interface's batches with OpenGL, in one pass per interface camera. drawOverlay creates
 * the GL objects when first needed, expands each batch's quads into a shared scratch list and
 * uploads that to a single vertex buffer, then draws with the batch's material or with one of the
 * kit's two programs. Image textures are uploaded on first use and dropped after long disuse. Kit
 * state is set up once per frame, so a material draw, which changes it, has to restore it through
 * useKitProgram.
 */
#include "engine/ui/UIRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlShaderBuilder.h"
#include "engine/render/Material.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cstddef>
#include <epoxy/gl.h>
#include <string>

namespace engine {
namespace {

// Positions are units around the centre of the target, so dividing by half the viewport gives clip
// space: on a target 720 wide, x = 360 lands on 1, the right edge. vWorld keeps the undivided
// position because uClip is in the same units.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uViewport;
out vec2 vUv;
out vec4 vColor;
out vec2 vWorld;
void main() {
    vUv = aUv;
    vColor = aColor;
    vWorld = aPos.xy;
    gl_Position = vec4(aPos.x / (uViewport.x * 0.5), aPos.y / (uViewport.y * 0.5), 0.0, 1.0);
}
)";

// Inside the clip rectangle the alpha fades over `uSoftness` units from each edge. The
// batches without a clip rectangle draw with a build that leaves the clipping out: the
// software rasteriser would work it out for each of their pixels all the same.
const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vWorld;
uniform sampler2D uTexture;
uniform vec4 uClip;
uniform vec2 uSoftness;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
#ifdef CLIPPED
    vec2 inside = min(vWorld - uClip.xy, uClip.zw - vWorld);
    vec2 f = clamp(inside / max(uSoftness, vec2(0.0001)), 0.0, 1.0);
    if (inside.x < 0.0 || inside.y < 0.0) discard;
    c.a *= f.x * f.y;
#endif
    fragColor = c;
}
)";

// Builds either variant from the same source. GLSL wants #version ahead of other code, so the
// fragment source leaves it out and the head supplies it together with the CLIPPED define.
unsigned linkKitProgram(bool clipped) {
    GLuint vs = GlShaderBuilder::compile(GL_VERTEX_SHADER, kVertex, "UIRenderer");
    const std::string head = clipped ? "#version 330 core\n#define CLIPPED 1\n" : "#version 330 core\n";
    GLuint fs = GlShaderBuilder::compile(GL_FRAGMENT_SHADER, head + kFragment, "UIRenderer");
    return GlShaderBuilder::link(vs, fs, "UIRenderer");
}

} // namespace

// Makes no GL calls, since the context may not be current here; releaseDeviceObjects has to run
// earlier.
UIRenderer::~UIRenderer() = default;

bool UIRenderer::createProgram() {
    program_ = linkKitProgram(true);
    plainProgram_ = program_ ? linkKitProgram(false) : 0;
    if (!plainProgram_) {
        // If either variant fails, both go, so a non-zero program_ after this call means the
        // buffers and layouts exist too. drawOverlay and releaseDeviceObjects rely on that.
        // glDeleteProgram ignores 0.
        glDeleteProgram(program_);
        program_ = 0;
        return false;
    }
    uViewport_ = glGetUniformLocation(program_, "uViewport");
    uClip_ = glGetUniformLocation(program_, "uClip");
    uSoftness_ = glGetUniformLocation(program_, "uSoftness");
    uPlainViewport_ = glGetUniformLocation(plainProgram_, "uViewport");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // glVertexAttribPointer records the buffer bound at the time of the call, so this bind must
    // come before the attribute setup.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(UIVertex),
                          reinterpret_cast<const void*>(offsetof(UIVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex),
                          reinterpret_cast<const void*>(offsetof(UIVertex, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE normalises the colour bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UIVertex),
                          reinterpret_cast<const void*>(offsetof(UIVertex, color)));
    glBindVertexArray(0);
    createMaterialLayout();
    // Batches without an image sample this single white pixel, which leaves their vertex colour
    // unchanged and spares a separate shader.
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; with only level 0 uploaded, the texture would
    // be incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

// The engine's shaders read position 0, normal 1, uv 2, colour 3 and the object's matrix
// per instance at 4 to 7; the interface's vertices are already in its world, so the
// normal and the matrix are constants (set at each draw: they are not part of the layout).
void UIRenderer::createMaterialLayout() {
    // Locations 1 and 4 to 7 stay disabled in this layout; that is what makes GL read the constant
    // values set by drawWithMaterial.
    glGenVertexArrays(1, &materialVao_);
    glBindVertexArray(materialVao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(UIVertex),
                          reinterpret_cast<const void*>(offsetof(UIVertex, position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex),
                          reinterpret_cast<const void*>(offsetof(UIVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UIVertex),
                          reinterpret_cast<const void*>(offsetof(UIVertex, color)));
    glBindVertexArray(0);
}

void UIRenderer::useKitProgram(int width, int height) {
    GlShaderBuilder::applyBlend(BlendMode::Alpha);
    // glUniform writes to the program in use, so each program is bound in turn to receive the
    // viewport. The clipped one comes last to agree with kitClipped_ being set to true.
    glUseProgram(plainProgram_);
    glUniform2f(uPlainViewport_, static_cast<float>(width), static_cast<float>(height));
    glUseProgram(program_);
    glUniform2f(uViewport_, static_cast<float>(width), static_cast<float>(height));
    kitClipped_ = true;
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    // The vertex array does not remember this binding, and the later glBufferData calls write to
    // whichever buffer is bound here.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
}

// Draws the triangles already in scratch_. The false return comes before the batch's own state is
// set, so the caller can carry on with the kit's program; after a true return the kit's program
// and layout are back, but scissoring is off.
bool UIRenderer::drawWithMaterial(const UIDrawCall& dc, int width, int height, const Box& pass) {
    const std::shared_ptr<Shader>& shader = dc.material->shader();
    GlProgram* program = shader ? GlProgram::of(*shader) : nullptr;
    if (!program) {
        return false;
    }
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    // Interface units are pixels around the centre of the target.
    glm::mat4 viewProjection(1.0f);
    viewProjection[0][0] = 2.0f / w;
    viewProjection[1][1] = 2.0f / h;
    // Flattens depth, so a vertex's z cannot push it outside the clip volume.
    viewProjection[2][2] = 0.0f;
    program->use();
    program->bindFlatView(viewProjection, {w, h}, static_cast<float>(Time::time()));
    // The widget's own picture (a sprite's atlas, a texture widget's image) is what it shows;
    // a material draws it through its own shader.
    const GLuint picture = dc.image && !dc.image->pixels().empty() ? textureFor(dc) : 0;
    program->bindMaterial(*dc.material, picture);
    GlShaderBuilder::applyBlend(shader->blend());
    Box box = pass;
    if (dc.clipped) {
        // The kit's soft edges live in its own program; a material's shader gets the hard edge.
        const int x0 = std::max(box.x, static_cast<int>(dc.clipRect.x + w * 0.5f));
        // Clip rectangles count from the centre of the target, scissor boxes from its bottom left
        // corner. On a target 720 wide, clip edges -100 and 100 become 260 and 460, a box 200
        // wide.
        const int y0 = std::max(box.y, static_cast<int>(dc.clipRect.y + h * 0.5f));
        const int x1 = std::min(box.x + box.w, static_cast<int>(dc.clipRect.z + w * 0.5f));
        const int y1 = std::min(box.y + box.h, static_cast<int>(dc.clipRect.w + h * 0.5f));
        // A clip rectangle outside the pass would give a negative size, which glScissor rejects,
        // leaving the previous box in force. A size of 0 draws nothing.
        box = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(box.x, box.y, box.w, box.h);
    glBindVertexArray(materialVao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glVertexAttrib3f(1, 0, 0, -1);
    // A mat4 attribute takes four locations, one per column; this loop feeds in the identity
    // matrix.
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttrib4f(4 + column, column == 0 ? 1.0f : 0.0f, column == 1 ? 1.0f : 0.0f,
                         column == 2 ? 1.0f : 0.0f, column == 3 ? 1.0f : 0.0f);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(UIVertex)),
                 scratch_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(scratch_.size()));
    glDisable(GL_SCISSOR_TEST);
    useKitProgram(width, height);
    return true;
}

// Returns the texture to draw with and brings it up to date first. It binds only while uploading,
// so the caller must still bind the result.
unsigned UIRenderer::textureFor(const UIDrawCall& dc) {
    if (!dc.image || dc.image->pixels().empty()) {
        return white_;
    }
    TextureSlot& slot = textures_[dc.image->id()];
    slot.lastUsedFrame = frame_;
    if (!slot.handle) {
        glGenTextures(1, &slot.handle);
    }
    // Pixels are sent again only when the image's version differs from the uploaded one. Filter
    // and wrap are read here too, so a change to them takes effect with the next upload.
    if (slot.version != dc.image->version()) {
        slot.version = dc.image->version();
        glBindTexture(GL_TEXTURE_2D, slot.handle);
        const GLint filter = dc.image->filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        const GLint wrap = dc.image->wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        // RGBA rows are multiples of four bytes, so this alignment adds no padding. It is context
        // state that other code may have changed: with 8, a row of odd width would be read as
        // padded.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, dc.image->width(), dc.image->height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, dc.image->pixels().data());
    }
    return slot.handle;
}

// Images are owned elsewhere and vanish without telling; textures not drawn for a while go.
void UIRenderer::dropUnusedTextures() {
    constexpr std::uint64_t kKeepFrames = 600;
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A slot's lastUsedFrame is never ahead of frame_, so the unsigned subtraction cannot
        // wrap. A texture last used in frame 100 survives frame 700 and goes in frame 701.
        if (frame_ - it->second.lastUsedFrame > kKeepFrames) {
            glDeleteTextures(1, &it->second.handle);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void UIRenderer::releaseDeviceObjects() {
    for (auto& [id, slot] : textures_) {
        glDeleteTextures(1, &slot.handle);
    }
    textures_.clear();
    if (program_) {
        glDeleteProgram(program_);
        glDeleteProgram(plainProgram_);
        glDeleteBuffers(1, &vbo_);
        glDeleteVertexArrays(1, &vao_);
        glDeleteVertexArrays(1, &materialVao_);
        glDeleteTextures(1, &white_);
    }
    // Zeroed handles make a second call harmless and let a later drawOverlay build everything
    // again, as it tests program_.
    program_ = plainProgram_ = vao_ = materialVao_ = vbo_ = white_ = 0;
}

void UIRenderer::drawOverlay(int width, int height) {
    UISystem* ui = UISystem::find(engine_);
    // Reset ahead of the early returns, so a skipped frame reports 0 instead of the previous
    // count.
    lastDrawCalls_ = 0;
    if (!ui || failed_ || width <= 0 || height <= 0) {
        return;
    }
    if (!program_ && !createProgram()) {
        // Remembers the failure, so broken shaders are not compiled again each frame.
        failed_ = true;
        return;
    }
    ++frame_;
    // Panels must be brought up to date before their draw lists are read below.
    ui->updatePanelsOnce(engine_.time().frameCount);
    std::vector<const UICamera*> cameras(ui->cameras().begin(), ui->cameras().end());
    // Lower depths draw first and end up underneath. The stable sort keeps cameras of equal depth
    // in their listed order, so they do not swap between frames.
    std::stable_sort(cameras.begin(), cameras.end(), [](auto* a, auto* b) { return a->depth < b->depth; });
    struct Pass {
        int mask;
        glm::vec4 rect;
    };
    std::vector<Pass> passes;
    for (auto* c : cameras) {
        passes.push_back({c->cullingMask, c->rect});
    }
    if (passes.empty()) {
        // With no camera, one pass covers the whole target; a mask of -1 has its bits all set, so
        // it leaves out no layer.
        passes.push_back({-1, {0, 0, 1, 1}});
    }

    glViewport(0, 0, width, height);
    // Draw order alone decides what is on top, so the depth left by the 3D view must not reject
    // these pixels.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    useKitProgram(width, height);
    for (const Pass& pass : passes) {
        // A camera with a part of the screen (a carousel's window) draws only there.
        bool scissor = pass.rect != glm::vec4(0, 0, 1, 1);
        // The camera's rect is x, y, width and height as shares of the target: {0.5, 0, 0.5, 1} on
        // 720 by 1280 gives the box 360, 0, 360, 1280.
        const Box box{static_cast<GLint>(pass.rect.x * static_cast<float>(width)),
                      static_cast<GLint>(pass.rect.y * static_cast<float>(height)),
                      static_cast<GLsizei>(pass.rect.z * static_cast<float>(width)),
                      static_cast<GLsizei>(pass.rect.w * static_cast<float>(height))};
        // Needed at the start of the pass and again after each material draw, which leaves
        // scissoring off.
        auto kitScissor = [&] {
            if (scissor) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(box.x, box.y, box.w, box.h);
            }
        };
        kitScissor();
        for (const UIDrawCall* dc : ui->drawList(pass.mask)) {
            if (dc->vertices.empty()) {
                continue;
            }
            // Quads become two triangles each.
            scratch_.clear();
            // The q + 3 test skips an incomplete last quad: 10 vertices give quads at 0 and 4, and
            // the last two are ignored.
            for (std::size_t q = 0; q + 3 < dc->vertices.size(); q += 4) {
                const UIVertex* v = &dc->vertices[q];
                // Corners 0, 1, 2 and 2, 3, 0 share a diagonal and keep the same winding.
                scratch_.insert(scratch_.end(), {v[0], v[1], v[2], v[2], v[3], v[0]});
            }
            if (dc->material && drawWithMaterial(*dc, width, height, box)) {
                kitScissor();
                ++lastDrawCalls_;
                continue;
            }
            glBindTexture(GL_TEXTURE_2D, textureFor(*dc));
            // Switches program only when the clipping need changes, so runs of similar batches
            // avoid the cost.
            if (dc->clipped != kitClipped_) {
                kitClipped_ = dc->clipped;
                glUseProgram(kitClipped_ ? program_ : plainProgram_);
            }
            // These uniforms belong to the clipped program, so they can be set only after the
            // switch above has put it in use.
            if (dc->clipped) {
                glUniform4f(uClip_, dc->clipRect.x, dc->clipRect.y, dc->clipRect.z, dc->clipRect.w);
                glUniform2f(uSoftness_, dc->clipSoftness.x, dc->clipSoftness.y);
            }
            // Respecifying the whole buffer lets the driver hand out fresh storage instead of
            // waiting for the previous batch's draw to finish reading.
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(UIVertex)),
                         scratch_.data(), GL_STREAM_DRAW);
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(scratch_.size()));
            ++lastDrawCalls_;
        }
        if (scissor) {
            glDisable(GL_SCISSOR_TEST);
        }
    }
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_BLEND);
    // Runs after the passes, when textures drawn this frame already carry the current frame
    // number.
    dropUnusedTextures();
}

} // namespace engine
