// UiRenderer: batched textured quads in screen pixels.
#include "desktop/UiRenderer.h"

#include <algorithm>
#include <fstream>

#include "platform/core/Log.h"

#include "platform/ui/Sprite.h"

namespace app {
namespace {

// Draws a frame's UI as textured triangles in screen pixels, with the origin at the bottom left.
// Build has to succeed before Draw. Draw walks list.ui in order, so later items cover earlier
// ones: quads and glyphs append their vertices to batch_, while Use records in commands_ which
// range belongs to which texture. The batch is then uploaded once and drawn range by range. Sprite
// textures are made on first use and kept in sprites_ until the renderer is destroyed.
const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() { outColor = texture(uTexture, vUv) * vColor; }
)";

GLuint Upload(int w, int h, const unsigned char* rgba) {
  GLuint t;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

}  // namespace

UiRenderer::~UiRenderer() {
  for (auto& [serial, t] : sprites_) {
    // Sprites without pixels are stored under the shared white texture, which is deleted once,
    // after the loop.
    if (t != white_) glDeleteTextures(1, &t);
  }
  if (white_) glDeleteTextures(1, &white_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool UiRenderer::Build(const std::string& contentDir) {
  if (!shader_.Build(kUiVertex, kUiFragment)) return false;
  uScreen_ = shader_.Uniform("uScreen");
  // Fixture content may bring no font; the game's own is always there.
  std::string font = contentDir + "/fonts/DejaVuSans-Bold.ttf";
  if (!std::ifstream(font)) font = std::string(STUNT_CONTENT_DIR) + "/fonts/DejaVuSans-Bold.ttf";
  font_.Load(font);
  // White times the vertex colour is that colour, so one white texel lets plain quads share the
  // sprite shader.
  const unsigned char white[4] = {255, 255, 255, 255};
  white_ = Upload(1, 1, white);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  // The offsets follow the member order of Vertex, counted in floats: position at 0, texture
  // coordinates at 2, colour at 4. Changing the struct means changing these calls too.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(4 * sizeof(float)));
  glBindVertexArray(0);
  return true;
}

// Uploads a sprite the first time its serial is seen and answers from the map afterwards, so new
// pixels need a new serial to show up.
GLuint UiRenderer::SpriteTexture(const platform::Sprite& sprite) {
  auto it = sprites_.find(sprite.serial());
  if (it != sprites_.end()) return it->second;
  GLuint t = white_;
  if (!sprite.pixels().empty()) t = Upload(sprite.width(), sprite.height(), sprite.pixels().data());
  sprites_.emplace(sprite.serial(), t);
  return t;
}

void UiRenderer::AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                         float v1, const platform::Color& c) {
  // The corners go round from (x0, y0), and the two triangles share the diagonal a-d. As v0
  // belongs to y0, a caller turns the image over by swapping v0 and v1.
  Vertex a{x0, y0, u0, v0, c.r, c.g, c.b, c.a}, b{x1, y0, u1, v0, c.r, c.g, c.b, c.a};
  Vertex d{x1, y1, u1, v1, c.r, c.g, c.b, c.a}, e{x0, y1, u0, v1, c.r, c.g, c.b, c.a};
  batch_.insert(batch_.end(), {a, b, d, a, d, e});
}

// Has to be called before the quads it is meant for. The same texture again extends the open
// range; another one closes it. With 12 vertices batched since index 0, the old range gets count
// 12 and the new one starts at 12 with count 0 until it is closed in turn.
void UiRenderer::Use(GLuint texture) {
  const GLsizei first = GLsizei(batch_.size());
  if (!commands_.empty() && commands_.back().texture == texture) return;
  if (!commands_.empty()) commands_.back().count = first - commands_.back().first;
  commands_.push_back({texture, first, 0});
}

// Counts the lines first, because the vertical position depends on the height of the whole block,
// then measures each line before placing its glyphs, because the horizontal position depends on
// the line's width.
void UiRenderer::AddText(const UiText& text) {
  Use(font_.texture());
  const float scale = text.fontSize / Font::kBakeSize;
  const float lineHeight = text.fontSize * 1.2f;
  const std::vector<UiTextRun>& runs = text.runs;
  // A line is the runs from one with a break (or the first) up to the next with a break.
  auto lineEnd = [&](size_t begin) {
    // Starting one past begin gives each line at least one run, so the loops move on even when the
    // run at begin has a break itself.
    size_t end = begin + 1;
    while (end < runs.size() && !runs[end].lineBreak) ++end;
    return end;
  };
  size_t lineCount = 0;
  for (size_t i = 0; i < runs.size(); i = lineEnd(i)) ++lineCount;
  const float block = lineHeight * float(std::max<size_t>(lineCount, 1));
  // 0 aligns to the top of the rect, 2 to the bottom and other values to the middle. For y 100,
  // height 60 and a block of 24, top is 160, 124 or 142.
  const float top = text.verticalAlign == 0   ? text.rect.y + text.rect.height
                    : text.verticalAlign == 2 ? text.rect.y + block
                                              : text.rect.y + text.rect.height / 2 + block / 2;
  float baseline = top - font_.ascent() * scale;
  for (size_t begin = 0; begin < runs.size();) {
    const size_t end = lineEnd(begin);
    float w = 0;
    for (size_t r = begin; r < end; ++r) {
      // Taken as unsigned, bytes above 127 do not turn into negative character codes.
      for (unsigned char ch : runs[r].text) w += font_.Get(ch).advance * scale;
    }
    float x = text.align == 0   ? text.rect.x
              : text.align == 2 ? text.rect.x + text.rect.width - w
                                : text.rect.x + (text.rect.width - w) / 2;
    for (size_t r = begin; r < end; ++r) {
      for (unsigned char ch : runs[r].text) {
        const Font::Glyph& g = font_.Get(ch);
        float x0 = x + g.offsetX * scale, x1 = x0 + g.width * scale;
        // The glyph's offsetY counts downwards while screen y grows upwards, hence the
        // subtraction.
        float yTop = baseline - g.offsetY * scale, yBottom = yTop - g.height * scale;
        AddQuad(x0, yBottom, x1, yTop, g.x0, g.y1, g.x1, g.y0, runs[r].color);
        x += g.advance * scale;
      }
    }
    baseline -= lineHeight;
    begin = end;
  }
}

void UiRenderer::Draw(const DrawList& list, int width, int height) {
  // Every quad and glyph of the frame goes into one buffer; a texture change starts a new draw
  // range of it.
  batch_.clear();
  commands_.clear();
  for (const DrawList::UiItem& item : list.ui) {
    if (item.isText) {
      AddText(item.text);
      continue;
    }
    const UiQuad& q = item.quad;
    const float fill = std::clamp(q.fill, 0.0f, 1.0f);
    Use(q.sprite ? SpriteTexture(*q.sprite) : white_);
    // The fill shortens the quad and its u range together, so a sprite is cropped and not
    // squeezed: 200 wide at fill 0.25 shows the left 50 pixels with u from 0 to 0.25.
    AddQuad(q.rect.x, q.rect.y, q.rect.x + q.rect.width * fill, q.rect.y + q.rect.height, 0, 1,
            fill, 0, q.color);
  }
  if (batch_.empty()) return;
  // No further Use call closes the last range, so it is done here. A batch with vertices has at
  // least one command, as Use runs before the quads are added.
  commands_.back().count = GLsizei(batch_.size()) - commands_.back().first;
  glViewport(0, 0, width, height);
  // Order in the list decides what is on top, not depth.
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  shader_.Use();
  glUniform2f(uScreen_, float(width), float(height));
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batch_.size() * sizeof(Vertex)), batch_.data(),
               GL_STREAM_DRAW);
  for (const Command& c : commands_) {
    // A text without characters leaves an empty range behind.
    if (c.count == 0) continue;
    glBindTexture(GL_TEXTURE_2D, c.texture);
    glDrawArrays(GL_TRIANGLES, c.first, c.count);
  }
  glBindVertexArray(0);
}

}  // namespace app
