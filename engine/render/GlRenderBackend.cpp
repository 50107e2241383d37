/*
 * Draws a worked-out frame with OpenGL and shows it. drawFrame takes the views in order, then the
 * overlays, then present, which copies the picture to the window or, when hidden, waits for GL to
 * finish. Drawing goes to one of two off-screen targets: current_ names the one holding the
 * picture so far, and each full-screen effect reads it, writes the other and swaps them. stamp_
 * grows with each view and effect, which tells a program that its per-view uniforms are out of
 * date. drawFrame, readFrame and the destructor first make the window's context current.
 */
#include "engine/render/GlRenderBackend.h"

#include "engine/core/Log.h"
#include "engine/render/GlMesh.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlShaderBuilder.h"
#include "engine/render/GlWindow.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderOverlay.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr std::size_t kFloatsPerVertex = 12; // position 3, normal 3, uv 2, colour 4

// A full-screen pass reads the frame as its main texture, never white.
GlProgram::Variant effectVariant(const FrameData& frame, const Material& material) {
    GlProgram::Variant variant = GlProgram::variantFor(frame, material);
    variant.whiteMainTex = false;
    return variant;
}

} // namespace

std::unique_ptr<GlRenderBackend> GlRenderBackend::create(const WindowOptions& options, std::string* error) {
    auto window = GlWindow::open(options, error);
    if (!window) {
        return nullptr;
    }
    if (epoxy_gl_version() < 33) {
        if (error) {
            *error = "OpenGL 3.3 is not available";
        }
        return nullptr;
    }
    Log::info(Log::format("OpenGL: ", reinterpret_cast<const char*>(glGetString(GL_RENDERER)), ", ",
                          reinterpret_cast<const char*>(glGetString(GL_VERSION)), " (",
                          SDL_GetCurrentVideoDriver(), ")"));
    return std::unique_ptr<GlRenderBackend>(new GlRenderBackend(std::move(window), options.hidden));
}

GlRenderBackend::GlRenderBackend(std::unique_ptr<GlWindow> window, bool hidden)
    : window_(std::move(window)), hidden_(hidden) {
    // A core profile context draws only with a vertex array bound, even when the shader reads no
    // attributes; the sky and the effects bind this empty one.
    glGenVertexArrays(1, &emptyVao_);
    glGenBuffers(1, &instanceVbo_);
    GlMesh::setInstanceBuffer(instanceVbo_);
    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);
    glGenBuffers(1, &particleEbo_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    // The element buffer binding is stored in the bound vertex array, so binding particleVao_ is
    // enough for a particle draw to find its indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleEbo_);
    const GLint sizes[4] = {3, 3, 2, 4};
    std::size_t offset = 0;
    for (GLuint a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(a);
        // The attributes start at floats 0, 3, 6 and 8 of a 12 float vertex, with a stride of 48
        // bytes. Their locations are the ones mesh vertices use, so particles can share shaders
        // with meshes.
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, kFloatsPerVertex * sizeof(float),
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += static_cast<std::size_t>(sizes[a]);
    }
    GlMesh::bindInstanceAttributes(instanceVbo_);
    glBindVertexArray(0);
    sky_ = Shader::find("Sky");
}

GlRenderBackend::~GlRenderBackend() {
    // The deletes below act on whichever context is current, so it has to be this window's.
    window_->makeCurrent();
    releaseTargets();
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteVertexArrays(1, &particleVao_);
    glDeleteBuffers(1, &particleVbo_);
    glDeleteBuffers(1, &particleEbo_);
    glDeleteBuffers(1, &instanceVbo_);
}

SDL_Window* GlRenderBackend::window() const {
    return window_->window();
}

void GlRenderBackend::releaseTargets() {
    for (auto& t : targets_) {
        // GL ignores the name 0 when deleting, so this also works on targets that have not been
        // made yet.
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteTextures(1, &t.color);
        t = {};
    }
    glDeleteRenderbuffers(1, &depth_);
    depth_ = 0;
    size_ = {0, 0};
}

void GlRenderBackend::ensureTargets(int width, int height) {
    if (size_ == glm::ivec2(width, height)) {
        return;
    }
    releaseTargets();
    size_ = {width, height};
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    // Nothing draws with stencil, yet every depth clear also clears it: the rasteriser
    // then fills whole words instead of masking each pixel's depth bits in place.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    // Two colour targets sharing one depth buffer: full-screen passes read one and
    // write the other, and later cameras still test against the scene's depth.
    for (auto& t : targets_) {
        glGenTextures(1, &t.color);
        glBindTexture(GL_TEXTURE_2D, t.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &t.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::error(Log::format("Frame target ", width, "x", height, " is incomplete"));
        }
    }
    current_ = 0;
}

void GlRenderBackend::drawFrame(const FrameData& frame, const std::vector<RenderOverlay*>& overlays) {
    window_->makeCurrent();
    ensureTargets(frame.width, frame.height);
    glBindFramebuffer(GL_FRAMEBUFFER, targets_[current_].fbo);
    glViewport(0, 0, frame.width, frame.height);
    // glClear obeys both the scissor box and the depth mask, and the last frame may have left
    // either of them set.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // Each clear is a pass over the whole target for the rasteriser: skip this one when
    // the first view clears every pixel itself.
    if (!firstViewClearsFrame(frame)) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    glFrontFace(GL_CCW);
    for (std::size_t i = 0; i < frame.viewCount; ++i) {
        drawView(frame, frame.views[i]);
    }
    overlayState();
    // Overlays are handed this back end along with the frame size, so that one of them can ask for
    // a further view through drawOverlayView in the middle of its drawing.
    for (RenderOverlay* overlay : overlays) {
        overlay->drawOverlayWithViews(frame.width, frame.height, *this);
    }
    drawn_ = true;
    present(frame);
}

// What the overlays start from: the whole frame, no depth, alpha blending.
void GlRenderBackend::overlayState() {
    glBindFramebuffer(GL_FRAMEBUFFER, targets_[current_].fbo);
    glViewport(0, 0, size_.x, size_.y);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    GlShaderBuilder::applyBlend(BlendMode::Alpha);
}

// Draws one of the frame's views into the current target on behalf of an overlay. viewCount is
// checked as well as the size of the list, because entries past it are left over from earlier
// frames.
void GlRenderBackend::drawOverlayView(const FrameData& frame, std::size_t view) {
    if (view >= frame.viewCount || view >= frame.views.size()) {
        return;
    }
    drawView(frame, frame.views[view]);
    glBindVertexArray(0);
    glUseProgram(0);
    // The overlays after this one find the state they started from.
    overlayState();
}

void GlRenderBackend::present(const FrameData& frame) {
    if (hidden_) {
        // Nobody sees a hidden window and screenshots read the frame target, but the
        // frame must still be finished: without a swap the driver keeps queueing
        // every frame's commands and their memory.
        glFinish();
        return;
    }
    glm::ivec2 out = window_->drawableSize();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, targets_[current_].fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A scissor box left on by an overlay would clip the blit.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, frame.width, frame.height, 0, 0, out.x, out.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    window_->swap();
    glBindFramebuffer(GL_FRAMEBUFFER, targets_[current_].fbo);
}

void GlRenderBackend::applyState(const Shader& shader) {
    GlShaderBuilder::applyBlend(shader.blend());
    glDepthMask(shader.zWrite() ? GL_TRUE : GL_FALSE);
    // The test stays on even for shaders that pass always, because GL writes no depth while it is
    // disabled; with GL_ALWAYS, zWrite still takes effect.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(shader.zTestAlways() ? GL_ALWAYS : GL_LEQUAL);
    if (shader.cull() == CullMode::Off) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(shader.cull() == CullMode::Front ? GL_FRONT : GL_BACK);
    }
}

// A full-frame first view that clears to the sky or a colour writes every pixel: where no
// geometry lands, the sky's clear or its far-plane pass does.
bool GlRenderBackend::firstViewClearsFrame(const FrameData& frame) const {
    if (frame.viewCount == 0 || frame.views.empty()) {
        return false;
    }
    const FrameData::View& first = frame.views[0];
    const bool clearsColour = first.clear == ClearFlags::Sky || first.clear == ClearFlags::SolidColor;
    // A view of the left half of an 800 wide frame has a viewport 400 wide and fails this, so
    // drawFrame clears the whole target first.
    return clearsColour && first.viewport == glm::ivec4(0, 0, frame.width, frame.height);
}

void GlRenderBackend::drawView(const FrameData& frame, const FrameData::View& view) {
    // A new number for each view: a program last bound for an earlier view sees a different stamp
    // and takes this view's matrices.
    ++stamp_;
    glBindFramebuffer(GL_FRAMEBUFFER, targets_[current_].fbo);
    glViewport(view.viewport.x, view.viewport.y, view.viewport.z, view.viewport.w);
    // The viewport does not limit glClear but the scissor box does, so a view in one corner leaves
    // the rest of the frame alone.
    glScissor(view.viewport.x, view.viewport.y, view.viewport.z, view.viewport.w);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // The sky goes behind the opaque geometry, after it, so it fills only the pixels
    // nothing covers; the rasteriser would otherwise fill the whole view twice.
    bool skyAfterOpaque = false;
    switch (view.clear) {
    case ClearFlags::Sky:
        skyAfterOpaque = drawSky(frame, view, SkyPass::BeforeOpaque);
        break;
    case ClearFlags::SolidColor:
        glClearColor(view.background.r, view.background.g, view.background.b, view.background.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        break;
    case ClearFlags::Depth:
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        break;
    case ClearFlags::Nothing:
        break;
    }
    drawItems(frame, view, view.opaque, true);
    if (skyAfterOpaque) {
        drawSky(frame, view, SkyPass::BehindOpaque);
    }
    // Transparent items blend with what lies behind them, so the opaque geometry and the sky must
    // be there already. Their order is kept as given, without the near-first sorting.
    drawItems(frame, view, view.transparent, false);
    drawParticles(frame, view);
    glDisable(GL_SCISSOR_TEST);
    runEffects(frame, view);
}

bool GlRenderBackend::drawSky(const FrameData& frame, const FrameData::View& view, SkyPass pass) {
    // A sky of one colour is a clear, which the rasteriser does per tile without running a
    // shader for each pixel the geometry leaves uncovered.
    GlProgram* program = sky_ && frame.skyMode != SkyMode::Color ? GlProgram::of(*sky_) : nullptr;
    // With a sky shader, drawView calls this twice: the first call clears only depth and stencil
    // and returns true to ask for the second, which draws the sky. Without one, the first call
    // clears the colour too and returns false, and there is no second.
    if (pass == SkyPass::BeforeOpaque) {
        if (program) {
            glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            return true;
        }
        // The horizon colour is the fallback when the mode wants a shader but none was found or it
        // failed to build.
        const Color& c = frame.skyMode == SkyMode::Color ? frame.skyColor : frame.skyHorizon;
        glClearColor(c.r, c.g, c.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        return false;
    }
    // The sky lies on the far plane: it passes only where the cleared depth is untouched.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // `program` is not null here: drawView asks for this pass only after BeforeOpaque found a
    // program for the same frame.
    program->use();
    program->bindView(frame, view, stamp_);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    return true;
}

void GlRenderBackend::uploadInstances() {
    // glBufferData gives the buffer a new store under the same name, so vertex arrays that
    // recorded the name need no change, and draws already issued keep the old contents.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(glm::mat4)),
                 instances_.data(), GL_STREAM_DRAW);
}

namespace {

// Drawn in any order, the same pixels win: each hides what lies behind it and blends nothing.
bool orderFree(const Shader& shader) {
    return shader.blend() == BlendMode::Off && shader.zWrite() && !shader.zTestAlways();
}

} // namespace

// Joins neighbours with the same mesh and material into runs, each drawn with one instanced call.
// Items A A B A give [0, 2), [2, 3) and [3, 4): equal items that are not side by side stay apart,
// which keeps the given order.
void GlRenderBackend::collectRuns(const std::vector<FrameData::Item>& items, bool nearFirst) {
    runs_.clear();
    for (std::size_t i = 0; i < items.size();) {
        std::size_t end = i + 1;
        while (end < items.size() && items[end].mesh == items[i].mesh &&
               items[end].material == items[i].material) {
            ++end;
        }
        runs_.push_back({i, end});
        i = end;
    }
    if (!nearFirst) {
        return;
    }
    // Within a run the items are nearest first already; the runs of one material (and queue)
    // go by their nearest item.
    for (std::size_t a = 0; a < runs_.size();) {
        const FrameData::Item& first = items[runs_[a].begin];
        std::size_t b = a + 1;
        while (b < runs_.size() && items[runs_[b].begin].material == first.material &&
               items[runs_[b].begin].queue == first.queue) {
            ++b;
        }
        // Drawing near runs first lets the depth test drop hidden pixels before they are shaded.
        // Shaders that blend, write no depth or ignore it keep the given order, since there it
        // shows in the picture.
        if (b - a > 1 && orderFree(*first.material->shader())) {
            std::stable_sort(
                runs_.begin() + static_cast<std::ptrdiff_t>(a),
                runs_.begin() + static_cast<std::ptrdiff_t>(b),
                [&items](const Run& x, const Run& y) { return items[x.begin].depth < items[y.begin].depth; });
        }
        a = b;
    }
}

void GlRenderBackend::drawItems(const FrameData& frame, const FrameData::View& view,
                                const std::vector<FrameData::Item>& items, bool nearFirst) {
    collectRuns(items, nearFirst);
    const Material* lastMaterial = nullptr;
    GlProgram* program = nullptr;
    for (const Run& run : runs_) {
        const auto& item = items[run.begin];
        GlMesh& mesh = GlMesh::of(*item.mesh);
        GlProgram::Variant variant = GlProgram::variantFor(frame, *item.material);
        variant.flatNormals = mesh.flatNormals;
        GlProgram* wanted = GlProgram::of(*item.material->shader(), variant);
        // One material can need two programs, one for faceted meshes and one for smooth ones, so a
        // new program needs its uniforms even when the material stays the same.
        if (item.material != lastMaterial || wanted != program) {
            program = wanted;
            if (program) {
                program->use();
                program->bindView(frame, view, stamp_);
                if (item.material != lastMaterial) {
                    applyState(*item.material->shader());
                }
                program->bindMaterial(*item.material);
            }
            lastMaterial = item.material;
        }
        if (program) {
            instances_.clear();
            for (std::size_t k = run.begin; k < run.end; ++k) {
                instances_.push_back(items[k].model);
            }
            uploadInstances();
            mesh.draw(static_cast<GLsizei>(run.end - run.begin));
        }
    }
}

void GlRenderBackend::drawParticles(const FrameData& frame, const FrameData::View& view) {
    for (const auto& batch : view.particles) {
        const ParticleSystem& ps = *batch.system;
        const auto& particles = ps.particles();
        GlProgram* program =
            GlProgram::of(*batch.material->shader(), GlProgram::variantFor(frame, *batch.material));
        if (!program || particles.empty()) {
            continue;
        }
        if (particles.size() > particleCapacity_) {
            // At least doubles, so a slowly rising count does not rebuild the indices every frame:
            // from room for 100, 101 particles lead to 200. The indices follow from the capacity
            // alone, so they are written only here.
            particleCapacity_ = std::max(particles.size(), particleCapacity_ * 2);
            std::vector<std::uint32_t> indices;
            indices.reserve(particleCapacity_ * 6);
            for (std::uint32_t i = 0; i < particleCapacity_; ++i) {
                std::uint32_t b = i * 4;
                // Two triangles for each quad: particle 1 owns vertices 4 to 7 and gives 4, 5, 6
                // and 4, 6, 7.
                indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
            }
            glBindVertexArray(particleVao_);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                         GL_DYNAMIC_DRAW);
        }
        particleVertices_.clear();
        const glm::vec3 normal = -glm::cross(view.right, view.up);
        for (const Particle& p : particles) {
            float age = std::clamp(p.normalizedAge(), 0.0f, 1.0f);
            // Half the width, since the corners lie this far from the centre on each axis. endSize
            // is a factor on startSize: with startSize 2 and endSize 3, age 0.5 gives 2 * 2 * 0.5
            // = 2, a quad 4 wide.
            float size = p.startSize * (1 + (ps.endSize - 1) * age) * 0.5f;
            Color c = p.startColor * Color::lerp(Color::white(), ps.endColor, age);
            // Only the position goes through the matrix, so a scale in it spreads the particles
            // out without making them larger.
            glm::vec3 centre = glm::vec3(batch.simulationToWorld * glm::vec4(p.position, 1));
            float a = glm::radians(p.rotation);
            // Turns the view's right and up by the particle's angle within their own plane, so the
            // quad stays parallel to the view. At 90 degrees r points along up and u along minus
            // right.
            glm::vec3 r = (view.right * std::cos(a) + view.up * std::sin(a)) * size;
            glm::vec3 u = (view.up * std::cos(a) - view.right * std::sin(a)) * size;
            const glm::vec3 corners[4] = {centre - r - u, centre + r - u, centre + r + u, centre - r + u};
            const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (int k = 0; k < 4; ++k) {
                particleVertices_.insert(particleVertices_.end(),
                                         {corners[k].x, corners[k].y, corners[k].z, normal.x, normal.y,
                                          normal.z, uvs[k].x, uvs[k].y, c.r, c.g, c.b, c.a});
            }
        }
        program->use();
        program->bindView(frame, view, stamp_);
        applyState(*batch.material->shader());
        program->bindMaterial(*batch.material);
        instances_.assign(1, glm::mat4(1)); // particles are built in world space
        uploadInstances();
        glBindVertexArray(particleVao_);
        // uploadInstances left the instance buffer bound, so the particle buffer has to be bound
        // again before its upload.
        glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleVertices_.size() * sizeof(float)),
                     particleVertices_.data(), GL_STREAM_DRAW);
        // This draw is not instanced, so the matrix attributes stay at the first instance, the
        // identity uploaded above.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(particles.size() * 6), GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
}

void GlRenderBackend::runEffects(const FrameData& frame, const FrameData::View& view) {
    for (const auto& material : view.effects) {
        GlProgram* program = material->shader()
                                 ? GlProgram::of(*material->shader(), effectVariant(frame, *material))
                                 : nullptr;
        // An effect without a shader, or whose shader does not build, is passed over without a
        // swap, so the next one reads the same picture.
        if (!program) {
            continue;
        }
        const Target& source = targets_[current_];
        const Target& dest = targets_[1 - current_];
        glBindFramebuffer(GL_FRAMEBUFFER, dest.fbo);
        glViewport(0, 0, frame.width, frame.height);
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        GlShaderBuilder::applyBlend(material->shader()->blend());
        program->use();
        program->bindView(frame, view, ++stamp_);
        program->bindMaterial(*material, source.color);
        glBindVertexArray(emptyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        // The target just written now holds the picture. Starting from 0, current_ is 1 after one
        // effect and 0 again after two; later views, the overlays and present all follow it.
        current_ = 1 - current_;
    }
    // The effects turned depth writes off, and a depth clear has no effect while they are off.
    glDepthMask(GL_TRUE);
}

std::shared_ptr<Texture> GlRenderBackend::readFrame() {
    if (!drawn_ || size_.x <= 0 || size_.y <= 0) {
        return nullptr;
    }
    window_->makeCurrent();
    auto image = std::make_shared<Texture>(size_.x, size_.y, TextureFormat::RGBA32);
    // Reads the frame target rather than the window, so the image has the frame's size and
    // includes effects and overlays. GL returns the bottom row first.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, targets_[current_].fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, image->data().data());
    // The frame is opaque; effects or overlays may have left partial alpha behind.
    auto& bytes = image->data();
    for (std::size_t i = 3; i < bytes.size(); i += 4) {
        bytes[i] = 255;
    }
    image->name = "screenshot";
    return image;
}

} // namespace engine
