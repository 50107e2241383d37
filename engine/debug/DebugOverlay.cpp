/*
 * Draws the debug panel and the queued ImmediateGui commands with Dear ImGui over the rendered
 * frame. Creating the overlay sets up its own ImGui context and fonts and registers it with the
 * render system; SDL events then come in through handleEvent and each frame through drawOverlay.
 * Button clicks found while drawing go back to ImmediateGui as a set of ids. The font atlas is
 * rebuilt between ImGui frames when the log brings CJK characters it lacks. Each entry point makes
 * its own context current first, because ImGui works on a global one.
 */
#include "engine/debug/DebugOverlay.h"

#include "engine/core/Log.h"
#include "engine/debug/ImmediateGui.h"
#include "engine/render/GlTexture.h"
#include "engine/render/GlWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <filesystem>
#include <imgui.h>

namespace engine {
namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// The log shows the analytics texts, which are Chinese: the panel's font takes its
// CJK glyphs from here when the font is installed.
constexpr const char* kCjkFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr float kPanelFontSize = 16;
// Text is drawn scaled from one atlas at this size: sharp when large, fine when small.
constexpr float kAtlasFontSize = 40;
// Used both to scan for missing glyphs and to fill the panel, so the lines scanned are the lines
// shown.
constexpr std::size_t kLogLines = 12;

ImU32 toImColor(const Color& c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

// The code points of a UTF-8 text that lie in the CJK blocks.
void cjkCodePoints(const std::string& text, std::set<unsigned>& out) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence length: 0xE4 >> 4 is 14, so 3 bytes. A stray
        // continuation byte counts as 1, so the loop always moves on.
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        // Only three-byte sequences can encode the range wanted below, and the bounds check drops
        // one cut off at the end of the text.
        if (n == 3 && i + 2 < text.size()) {
            // Four bits from the first byte and six from each of the others: E4 B8 AD gives
            // 0x4E2D.
            unsigned cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) |
                          (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
            if (cp >= 0x2E80 && cp <= 0xFFEF) {
                out.insert(cp);
            }
        }
        i += n;
    }
}

} // namespace

// The back ends shut down on the current context and keep their data in it, so it is made current
// first and destroyed last.
void DebugOverlay::ContextDeleter::operator()(ImGuiContext* context) const {
    ImGui::SetCurrentContext(context);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context);
}

// Returns null when the render system has no window, so callers must check the result.
std::unique_ptr<DebugOverlay> DebugOverlay::create(RenderSystem& render) {
    if (!render.window()) {
        return nullptr;
    }
    return std::unique_ptr<DebugOverlay>(new DebugOverlay(render));
}

// The context must exist before anything else touches ImGui, and cjkFont_ must be known before
// buildFonts reads it. Registering comes last, when the overlay is ready to draw.
DebugOverlay::DebugOverlay(RenderSystem& render) : render_(render) {
    IMGUI_CHECKVERSION();
    context_.reset(ImGui::CreateContext());
    ImGui::SetCurrentContext(context_.get());
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // no imgui.ini next to the game
    cjkFont_ = std::filesystem::exists(kCjkFontPath);
    buildFonts();
    ImGui::StyleColorsDark();
    SDL_Window* window = render.window();
    ImGui_ImplSDL2_InitForOpenGL(window, SDL_GL_GetCurrentContext());
    ImGui_ImplOpenGL3_Init("#version 330 core");
    render_.addOverlay(*this);
    ImmediateGui::setEnabled(true);
}

// Fills the atlas from scratch with the panel font, the CJK glyphs and the large text font.
// Clearing frees the old ImFont objects, so textFont_ is set anew on every path. After the first
// build the caller must also replace the font texture.
void DebugOverlay::buildFonts() {
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    // The panel's font comes first, so ImGui takes it as its default.
    ImFont* panel = nullptr;
    if (std::filesystem::exists(kFontPath)) {
        panel = io.Fonts->AddFontFromFileTTF(kFontPath, kPanelFontSize);
    }
    if (!panel) {
        io.Fonts->AddFontDefault();
    }
    // ImGui keeps the pointer to the ranges until the atlas is built, after this function has
    // returned, so they must be static.
    static ImVector<ImWchar> ranges;
    if (cjkFont_) {
        ImFontGlyphRangesBuilder builder;
        builder.AddRanges(io.Fonts->GetGlyphRangesChineseSimplifiedCommon());
        for (unsigned cp : glyphs_) {
            // The cast loses nothing even with 16-bit ImWchar, as collected code points end at
            // 0xFFEF.
            builder.AddChar(static_cast<ImWchar>(cp));
        }
        ranges.clear();
        builder.BuildRanges(&ranges);
        ImFontConfig merge;
        // Merging adds the glyphs to the font added just before, the panel's. Without that font,
        // the CJK one is added as a separate font.
        merge.MergeMode = panel != nullptr;
        io.Fonts->AddFontFromFileTTF(kCjkFontPath, kPanelFontSize, &merge, ranges.Data);
    }
    textFont_ = std::filesystem::exists(kFontPath) ? io.Fonts->AddFontFromFileTTF(kFontPath, kAtlasFontSize)
                                                   : nullptr;
    if (!textFont_) {
        // The list cannot be empty here, as the panel font or ImGui's default was added above.
        textFont_ = io.Fonts->Fonts[0];
    }
}

// Collects CJK characters from the recent log lines that the panel font cannot show, and returns
// true only if glyphs_ grew. A character the CJK font lacks as well stays in the set, so it causes
// one rebuild and not one per frame.
bool DebugOverlay::takeNewGlyphs() {
    if (!cjkFont_) {
        return false;
    }
    const std::size_t before = glyphs_.size();
    std::set<unsigned> seen;
    for (const auto& line : Log::recent(kLogLines)) {
        cjkCodePoints(line, seen);
    }
    ImFont* panel = ImGui::GetIO().Fonts->Fonts[0];
    for (unsigned cp : seen) {
        // The plain lookup would return the fallback glyph and hide that one is missing.
        if (!panel->FindGlyphNoFallback(static_cast<ImWchar>(cp))) {
            glyphs_.insert(cp);
        }
    }
    return glyphs_.size() != before;
}

// Unregisters before the members go, so the render system is not left with a dangling overlay; the
// context's deleter runs after this body.
DebugOverlay::~DebugOverlay() {
    render_.removeOverlay(*this);
    ImmediateGui::setEnabled(false);
}

// Passes every event to ImGui, but returns true only for the F3 press that toggles the panel.
bool DebugOverlay::handleEvent(const SDL_Event& event) {
    ImGui::SetCurrentContext(context_.get());
    ImGui_ImplSDL2_ProcessEvent(&event);
    // Key repeats are ignored, or holding F3 would make the panel flicker.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F3 && event.key.repeat == 0) {
        panelVisible_ = !panelVisible_;
        return true;
    }
    return false;
}

void DebugOverlay::drawOverlay(int width, int height) {
    ImGui::SetCurrentContext(context_.get());
    // Log lines may bring characters the atlas lacks: the atlas grows by them, once.
    if (panelVisible_ && takeNewGlyphs()) {
        // Done before NewFrame because ImGui locks the atlas during a frame. The old texture goes
        // first, then the new atlas is uploaded.
        buildFonts();
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
    }
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // The overlay draws into the frame target, whose size is the screen's, whatever
    // the window's size is.
    ImGuiIO& io = ImGui::GetIO();
    // The SDL back end has just set DisplaySize to the window's size. With a 640 x 360 window and
    // a 1280 x 720 frame, a mouse at (320, 180) moves to (640, 360). The check avoids dividing by
    // zero.
    if (io.DisplaySize.x > 0 && io.DisplaySize.y > 0) {
        io.MousePos = ImVec2(io.MousePos.x * static_cast<float>(width) / io.DisplaySize.x,
                             io.MousePos.y * static_cast<float>(height) / io.DisplaySize.y);
    }
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    // DisplaySize already counts the target's pixels, so no further scaling for dense displays may
    // apply.
    io.DisplayFramebufferScale = ImVec2(1, 1);
    ImGui::NewFrame();
    // Runs even with the panel hidden, so queued commands are taken and buttons keep working.
    drawCommands();
    if (panelVisible_) {
        drawPanel();
    }
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DebugOverlay::drawPanel() {
    ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_Always);
    // Never wider or taller than the window: long log lines wrap instead.
    const ImVec2 room(std::max(io.DisplaySize.x - 16, 64.0f), std::max(io.DisplaySize.y - 16, 64.0f));
    ImGui::SetNextWindowSizeConstraints(ImVec2(0, 0), room);
    ImGui::SetNextWindowBgAlpha(0.7f);
    ImGui::Begin("Debug", nullptr,
                 ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings);
    // The frame rate can be zero before ImGui has measured a frame, hence the guard on the
    // division.
    ImGui::Text("%.1f fps (%.2f ms)", static_cast<double>(io.Framerate),
                static_cast<double>(io.Framerate > 0 ? 1000.0f / io.Framerate : 0.0f));
    ImGui::Text("%d x %d", static_cast<int>(io.DisplaySize.x), static_cast<int>(io.DisplaySize.y));
    ImGui::Separator();
    // Wraps short of the widest panel to leave room for padding: a 1280-pixel screen gives a room
    // of 1264 and wrapping at 1248.
    ImGui::PushTextWrapPos(room.x - 16);
    for (const auto& line : Log::recent(kLogLines)) {
        ImGui::TextUnformatted(line.c_str());
    }
    ImGui::PopTextWrapPos();
    // ImGui requires End for every Begin, even when the window is collapsed.
    ImGui::End();
}

// Takes the queued commands and draws them in order, so later ones cover earlier ones. The
// foreground list puts them above the panel too.
void DebugOverlay::drawCommands() {
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    ImGuiIO& io = ImGui::GetIO();
    std::set<std::string> clicked;
    for (const auto& c : ImmediateGui::takeCommands()) {
        // The rect holds x, y, width and height, while ImGui wants two opposite corners.
        ImVec2 a(c.rect.x, c.rect.y), b(c.rect.x + c.rect.z, c.rect.y + c.rect.w);
        switch (c.kind) {
        case ImmediateGui::Kind::Text:
            draw->AddText(textFont_, c.size, a, toImColor(c.color), c.text.c_str());
            break;
        case ImmediateGui::Kind::Box:
            draw->AddRectFilled(a, b, toImColor(c.color), 6);
            break;
        case ImmediateGui::Kind::Image: {
            GLuint name = GlTexture::of(*c.texture);
            // Our textures store rows bottom-up, ImGui draws top-down.
            draw->AddImage(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(name)), a, b,
                           ImVec2(0, 1), ImVec2(1, 0), toImColor(c.color));
            break;
        }
        case ImmediateGui::Kind::Button: {
            // The right and bottom edges are left out, so two buttons that share an edge are never
            // both hovered.
            bool hover =
                io.MousePos.x >= a.x && io.MousePos.x < b.x && io.MousePos.y >= a.y && io.MousePos.y < b.y;
            draw->AddRectFilled(
                a, b, toImColor(hover ? Color(0.35f, 0.45f, 0.7f, 0.95f) : Color(0.2f, 0.25f, 0.4f, 0.9f)),
                6);
            // Measured at the drawn size to centre the caption: 60 pixels of text in a 100-pixel
            // button start 20 pixels in.
            ImVec2 size = textFont_->CalcTextSizeA(c.size, FLT_MAX, 0, c.text.c_str());
            draw->AddText(textFont_, c.size,
                          ImVec2(a.x + (c.rect.z - size.x) / 2, a.y + (c.rect.w - size.y) / 2),
                          toImColor(Color::white()), c.text.c_str());
            if (hover && ImGui::IsMouseClicked(ImGuiMouseButton_Left)) {
                // The id comes from the rect and the caption, so a button must keep both between
                // frames for its click to be matched.
                clicked.insert(ImmediateGui::buttonId(c.rect, c.text));
            }
            break;
        }
        }
    }
    // Handed over even when empty, so a frame without clicks is reported as well.
    ImmediateGui::setClicked(std::move(clicked));
}

} // namespace engine
