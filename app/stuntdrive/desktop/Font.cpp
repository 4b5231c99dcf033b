// Font: stb_truetype baking.
#include "desktop/Font.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/core/Log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace app {

// Reads a whole TrueType file, has stb_truetype bake 224 glyphs from U+0020 into one 1024 x 1024
// bitmap, and uploads that as a texture. Load fills the glyph table and the ascent, which Get and
// ascent() then only read. Load and the destructor call OpenGL, so both need a current context.
Font::~Font() {
  if (texture_) glDeleteTextures(1, &texture_);
}

bool Font::Load(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), {});
  // A file that cannot be opened yields no bytes, so missing and empty files both end here.
  if (ttf.empty()) {
    platform::Log::Error("Font not found: ", file);
    return false;
  }
  const int size = 1024;
  std::vector<unsigned char> atlas(size * size);
  std::vector<stbtt_bakedchar> baked(kCount);
  if (stbtt_BakeFontBitmap(ttf.data(), 0, kBakeSize, atlas.data(), size, size, kFirst, kCount,
                           baked.data()) <= 0) {
    platform::Log::Error("Font atlas too small for ", file);
  }
  stbtt_fontinfo info;
  if (stbtt_InitFont(&info, ttf.data(), 0)) {
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // The metrics come in font units; the scale turns them into pixels at kBakeSize, like the
    // glyph offsets.
    ascent_ = ascent * stbtt_ScaleForPixelHeight(&info, kBakeSize);
  }
  for (unsigned i = 0; i < kCount; ++i) {
    const stbtt_bakedchar& b = baked[i];
    // Atlas pixels become texture coordinates: x0 = 256 gives 0.25.
    glyphs_[i] = {b.x0 / float(size),
                  b.y0 / float(size),
                  b.x1 / float(size),
                  b.y1 / float(size),
                  b.xoff,
                  b.yoff,
                  float(b.x1 - b.x0),
                  float(b.y1 - b.y0),
                  b.xadvance};
  }
  // Single-channel atlas expanded to RGBA white with alpha, the same layout as sprites.
  std::vector<unsigned char> rgba(size * size * 4);
  for (int i = 0; i < size * size; ++i) {
    rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 255;
    rgba[i * 4 + 3] = atlas[i];
  }
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // The default minifying filter needs mipmaps, and only level 0 is uploaded.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  return true;
}

const Font::Glyph& Font::Get(unsigned codepoint) const {
  // Checked before indexing: 'A' (65) reads entry 33, while U+20AC becomes '?' (63), entry 31.
  if (codepoint < kFirst || codepoint >= kFirst + kCount) codepoint = '?';
  return glyphs_[codepoint - kFirst];
}

}  // namespace app
