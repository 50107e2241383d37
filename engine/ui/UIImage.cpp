/*
 * Stores pixels in one array, row after row, and checks bounds on access by coordinates. Writing
 * pixels does not move the version; the caller finishes a group of writes with apply, while resize
 * does so itself.
 */
#include "engine/ui/UIImage.h"

namespace engine {

// Counts up from 1 and does not hand out a number again, so a batch key cannot match an image that
// is gone.
std::uint64_t UIImage::nextId() {
    static std::uint64_t last = 0;
    return ++last;
}

UIImage::UIImage(std::string name, int width, int height) : name_(std::move(name)) {
    // A refused size leaves the new image empty, at 0 by 0.
    resize(width, height);
}

bool UIImage::resize(int width, int height) {
    if (width < 1 || height < 1 || width > 8192 || height > 8192) {
        return false;
    }
    width_ = width;
    height_ = height;
    // Earlier content is not carried over; every pixel becomes transparent black.
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Color32(0, 0, 0, 0));
    apply();
    return true;
}

Color32 UIImage::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return Color32(0, 0, 0, 0);
    }
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
}

void UIImage::setPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = c;
}

bool UIImage::getPixels(int x, int y, int width, int height, std::vector<Color32>& out) const {
    // Subtracting from the image size avoids the overflow that x + width could cause. In an image
    // 8 wide, a block 3 wide may start at x = 5 at most. On refusal, out is left untouched.
    if (x < 0 || y < 0 || width < 0 || height < 0 || x > width_ - width || y > height_ - height) {
        return false;
    }
    out.clear();
    out.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int row = y; row < y + height; ++row) {
        for (int col = x; col < x + width; ++col) {
            out.push_back(pixel(col, row));
        }
    }
    return true;
}

// The list must hold exactly width times height pixels; otherwise nothing is written.
bool UIImage::setPixels(int x, int y, int width, int height, const std::vector<Color32>& pixels) {
    if (x < 0 || y < 0 || width < 0 || height < 0 || x > width_ - width || y > height_ - height ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return false;
    }
    std::size_t i = 0;
    for (int row = y; row < y + height; ++row) {
        for (int col = x; col < x + width; ++col) {
            setPixel(col, row, pixels[i++]);
        }
    }
    return true;
}

} // namespace engine
