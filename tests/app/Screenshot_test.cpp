// The desktop front end draws a fixture scene through SDL's offscreen driver: the picture
// shows the sky, both meshes in their colours, the UI image and the coloured text run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/TempDir.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

namespace {

struct Pixel {
  int r, g, b;
};

class Picture {
 public:
  explicit Picture(const std::string& file) { data_ = stbi_load(file.c_str(), &w_, &h_, &n_, 3); }
  ~Picture() { stbi_image_free(data_); }
  bool ok() const { return data_ != nullptr; }
  /// (x, y) from the top left, as image viewers count.
  Pixel At(int x, int y) const {
    const unsigned char* p = data_ + (size_t(y) * w_ + x) * 3;
    return {p[0], p[1], p[2]};
  }
  int width() const { return w_; }

 private:
  unsigned char* data_ = nullptr;
  int w_ = 0, h_ = 0, n_ = 0;
};

TEST(Screenshot, ShowsTheSceneAndTheCanvas) {
  stunt::test::TempDir dir;
  const std::string png = (dir.Path() / "shot.png").string();
  // The system GL driver allocates for the life of the process and is unloaded before the
  // leak check runs, so its blocks cannot be told from ours: no leak check in this child.
  const std::string command = std::string(
                                  "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen "
                                  "SDL_AUDIODRIVER=dummy '") +
                              STUNT_BINARY + "' --content '" + STUNT_TEST_FIXTURES +
                              "/render' --data-dir '" + (dir.Path() / "data").string() +
                              "' --screenshot '" + png + "' --after 0.5 >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  Picture shot(png);
  ASSERT_TRUE(shot.ok());
  ASSERT_EQ(shot.width(), 1280);
  auto expect = [&](int x, int y, bool r, bool g, bool b, const char* what) {
    Pixel p = shot.At(x, y);
    EXPECT_EQ(p.r > 150, r) << what << " at " << x << "," << y << ": " << p.r << " " << p.g << " "
                            << p.b;
    EXPECT_EQ(p.g > 150, g) << what << " at " << x << "," << y << ": " << p.r << " " << p.g << " "
                            << p.b;
    EXPECT_EQ(p.b > 150, b) << what << " at " << x << "," << y << ": " << p.r << " " << p.g << " "
                            << p.b;
  };
  expect(640, 200, false, false, true, "sky");
  expect(430, 430, true, false, false, "red box");
  expect(830, 420, false, true, false, "green sphere");
  expect(120, 70, true, true, false, "yellow badge");
  expect(640, 690, false, false, false, "grey ground");  // 0.5 grey lit: below 150 in each
}

}  // namespace
