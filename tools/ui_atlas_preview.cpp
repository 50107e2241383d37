// Writes an interface atlas (painted from its JSON description) to a PNG, so artists can
// see what the shapes give: ui_atlas_preview <atlas name> <out.png>
#include "engine/ui/UIAtlas.h"

#include <cstdio>
#include <stb_image_write.h>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <atlas name> <out.png>\n", argv[0]);
        return 2;
    }
    auto atlas = engine::UIAtlas::find(argv[1]);
    if (!atlas || !atlas->image()) {
        return 1;
    }
    const auto& img = *atlas->image();
    std::vector<unsigned char> rgba;
    rgba.reserve(static_cast<std::size_t>(img.width()) * static_cast<std::size_t>(img.height()) * 4);
    for (int y = img.height() - 1; y >= 0; --y) {
        for (int x = 0; x < img.width(); ++x) {
            auto c = img.pixel(x, y);
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return stbi_write_png(argv[2], img.width(), img.height(), 4, rgba.data(), img.width() * 4) ? 0 : 1;
}
