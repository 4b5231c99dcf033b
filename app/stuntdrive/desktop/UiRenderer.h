// UiRenderer: draws the UI items of a draw list on top of the scene — coloured or sprite quads
// with a horizontal fill, and texts with coloured runs and line breaks — from one buffer upload
// per frame.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "desktop/DrawList.h"
#include "desktop/Font.h"
#include "desktop/Shader.h"

namespace app {

class UiRenderer {
 public:
  ~UiRenderer();
  /// `contentDir` holds fonts/ and sprites/.
  bool Build(const std::string& contentDir);
  void Draw(const DrawList& list, int width, int height);

 private:
  struct Vertex {
    float x, y, u, v;
    float r, g, b, a;
  };
  GLuint SpriteTexture(const platform::Sprite& sprite);
  void AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
               const platform::Color& c);
  /// Later quads use `texture`.
  void Use(GLuint texture);
  void AddText(const UiText& text);

  struct Command {
    GLuint texture;
    GLsizei first, count;
  };

  Shader shader_;
  Font font_;
  GLuint vao_ = 0, vbo_ = 0, white_ = 0;
  GLint uScreen_ = -1;
  std::vector<Vertex> batch_;
  std::vector<Command> commands_;
  std::unordered_map<std::uint64_t, GLuint> sprites_;  // by Sprite::serial()
};

}  // namespace app
