/*
 * Turns PNG or JPEG bytes into an RGBA texture whose rows run bottom to top. The leading bytes
 * choose the decoder. Both decoders read the header, check the size, and only then set aside room
 * for pixels. Failure gives a null texture and, when the caller passed a string, a reason. libpng
 * reports failure by return value, while libjpeg jumps out of its calls, so the JPEG path is split
 * into two functions.
 */
#include "engine/render/OutsideImage.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <png.h>
#include <vector>

namespace engine {
namespace {

// A progressive JPEG may hold any number of scans, each a full pass over the image;
// real photos use about ten.
constexpr int kMaxJpegScans = 64;

// The length test comes first because png_sig_cmp reads eight bytes.
bool isPng(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

bool isJpeg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// The sides are checked before the product, which then fits easily in 64 bits. 4096 x 2048 x 4 is
// exactly 32 MiB and passes; 4096 x 4096 would need 64 MiB and is refused.
bool sizeAllowed(std::uint64_t width, std::uint64_t height) {
    return width >= 1 && height >= 1 && width <= OutsideImage::kMaxSide && height <= OutsideImage::kMaxSide &&
           width * height * 4 <= OutsideImage::kMaxPixelBytes;
}

void setError(std::string* error, std::string text) {
    if (error) {
        *error = std::move(text);
    }
}

std::shared_ptr<Texture> decodePng(std::span<const std::uint8_t> bytes, std::string* error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        setError(error, std::string("not a readable PNG: ") + image.message);
        return nullptr;
    }
    if (!sizeAllowed(image.width, image.height)) {
        // The header read left libpng state behind, and without the finishing read nothing else
        // would free it.
        png_image_free(&image);
        setError(error, "PNG too large");
        return nullptr;
    }
    // Set after the header read, which stores the file's own format here; libpng converts to this
    // one.
    image.format = PNG_FORMAT_RGBA;
    auto texture = std::make_shared<Texture>(static_cast<int>(image.width), static_cast<int>(image.height));
    // A negative stride writes the rows bottom to top, the order our textures keep.
    const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    if (!png_image_finish_read(&image, nullptr, texture->data().data(), stride, nullptr)) {
        setError(error, std::string("damaged PNG: ") + image.message);
        png_image_free(&image);
        return nullptr;
    }
    return texture;
}

// `base` stays first, so the jpeg_error_mgr pointer libjpeg hands back can be cast to the whole
// struct.
struct JpegErrors {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that error_exit does not return, hence the jump once the text is saved.
void jpegFail(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

void jpegQuiet(j_common_ptr, int) {}

// libjpeg calls this as it works through the data; reaching scan 65 ends the decode.
void jpegProgress(j_common_ptr info) {
    if (info->is_decompressor) {
        auto* d = reinterpret_cast<j_decompress_ptr>(info);
        if (d->input_scan_number > kMaxJpegScans) {
            auto* errors = reinterpret_cast<JpegErrors*>(info->err);
            std::snprintf(errors->message, sizeof errors->message, "JPEG with more than %d scans",
                          kMaxJpegScans);
            std::longjmp(errors->jump, 1);
        }
    }
}

// C-style on purpose: libjpeg reports errors by a long jump back here, which must not
// pass over any object with a destructor. `pixels` is sized by `allocate`.
bool decodeJpegRows(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>* pixels, int* width,
                    int* height, char* message) {
    jpeg_decompress_struct info;
    JpegErrors errors;
    jpeg_progress_mgr progress;
    // The handlers and the jump target must be in place before the create call, which can itself
    // report an error.
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = jpegFail;
    errors.base.emit_message = jpegQuiet;
    errors.message[0] = '\0';
    if (setjmp(errors.jump)) {
        std::memcpy(message, errors.message, JMSG_LENGTH_MAX);
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    // Set after the create call, since that clears the struct but keeps `err`.
    progress.progress_monitor = jpegProgress;
    info.progress = &progress;
    info.mem->max_memory_to_use = static_cast<long>(OutsideImage::kMaxPixelBytes) * 2;
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (!sizeAllowed(info.image_width, info.image_height)) {
        std::snprintf(message, JMSG_LENGTH_MAX, "JPEG too large");
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Must follow jpeg_read_header, which fills in default output settings, and precede the start
    // call, which acts on them.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    *width = static_cast<int>(info.output_width);
    *height = static_cast<int>(info.output_height);
    const std::size_t stride = static_cast<std::size_t>(info.output_width) * 4;
    pixels->resize(stride * info.output_height);
    // With three rows, scanlines 0, 1, 2 land in rows 2, 1, 0. Each read advances output_scanline,
    // which ends the loop.
    while (info.output_scanline < info.output_height) {
        // Bottom row first, as our textures keep them.
        JSAMPROW row = pixels->data() + stride * (info.output_height - 1 - info.output_scanline);
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// Owns the vector and the strings here, outside the function that libjpeg's long jump returns to.
std::shared_ptr<Texture> decodeJpeg(std::span<const std::uint8_t> bytes, std::string* error) {
    std::vector<std::uint8_t> pixels;
    int width = 0;
    int height = 0;
    char message[JMSG_LENGTH_MAX] = {};
    if (!decodeJpegRows(bytes.data(), bytes.size(), &pixels, &width, &height, message)) {
        setError(error, std::string("not a readable JPEG: ") + message);
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(width, height);
    if (texture->data().size() != pixels.size()) {
        setError(error, "JPEG size changed while decoding");
        return nullptr;
    }
    texture->data() = std::move(pixels);
    return texture;
}

} // namespace

std::shared_ptr<Texture> OutsideImage::decode(std::span<const std::uint8_t> bytes, Formats formats,
                                              std::string* error) {
    if (isPng(bytes)) {
        return decodePng(bytes, error);
    }
    if (formats == Formats::PngOrJpeg && isJpeg(bytes)) {
        return decodeJpeg(bytes, error);
    }
    setError(error, formats == Formats::PngOnly ? "not a PNG" : "neither PNG nor JPEG");
    return nullptr;
}

} // namespace engine
