#pragma once

namespace render
{

// How drawing mixes with what is on screen. The numbers are the ones screens and scripts pass:
// any number converts (static_cast), and a renderer keeps one it does not know without acting
// on it.
enum class BlendMode : int
{
    Opaque = 0,
    Alpha = 1, // every frame starts with it
    AlphaAdditive = 2,
    NoColor = 3, // nothing reaches the colour buffer: for writing stencil masks
    Replace = 4,
    Multiply = 5,
    Additive = 6,
};

// The magnification and minification filter of textured drawing, numbered as screen files write
// "filtering" ("point" 1, "linear" 2, "anisotropic" 3; anything else 0).
enum class TextureFilter : int
{
    None = 0,
    Point = 1, // every frame starts with it
    Linear = 2,
    Anisotropic = 3,
};

} // namespace render
