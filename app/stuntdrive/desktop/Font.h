// Font: a TrueType font baked into a texture atlas (printable ASCII and Latin-1) with the glyph
// metrics the UI renderer lays text out with.
#pragma once

#include <array>
#include <string>

#include "desktop/Gl.h"

namespace app {

class Font {
 public:
  /// Size of the baked glyphs in pixels; texts scale from it.
  static constexpr float kBakeSize = 48;

  struct Glyph {
    float x0, y0, x1, y1;                            // atlas texture coordinates
    float offsetX, offsetY, width, height, advance;  // pixels at kBakeSize
  };

  ~Font();
  /// Loads the .ttf file and bakes the atlas; false (with a log line) when it cannot.
  bool Load(const std::string& file);
  GLuint texture() const { return texture_; }
  /// The glyph of a code point (unknown ones read as '?').
  const Glyph& Get(unsigned codepoint) const;
  float ascent() const { return ascent_; }

 private:
  static constexpr unsigned kFirst = 32, kCount = 224;  // U+0020 .. U+00FF
  std::array<Glyph, kCount> glyphs_{};
  GLuint texture_ = 0;
  float ascent_ = 0;
};

}  // namespace app
