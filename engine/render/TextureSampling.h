#pragma once

namespace engine {

// How a texture is read between and beyond its pixels; shared by scene textures and
// the interface's images.
enum class FilterMode { Point, Bilinear };
enum class TextureWrap { Repeat, Clamp };

} // namespace engine
