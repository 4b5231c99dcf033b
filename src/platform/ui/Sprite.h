// Sprite: a named image for the canvas, read from content/sprites/NAME.png. The engine needs
// only its size, read from the file's header when content names it; the pixels (RGBA, rows
// from the top) are decoded the first time a front end asks for them, so a headless run never
// decodes an image and a window decodes only what it draws. Sprites read from files are kept
// for the process (ProcessAssets) and shared by every world.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/DecodeOnce.h"

namespace platform {

class Sprite {
 public:
  static constexpr const char* kKind = "sprite";

  Sprite(std::string name, int width, int height, std::vector<uint8_t> pixels = {})
      : name_(std::move(name)),
        width_(width),
        height_(height),
        pixels_(std::move(pixels)),
        serial_(NextSerial()) {
    decode_.MarkDecoded(pixels_.size());
  }
  /// A sprite of the PNG file `file`, whose header gave its size; decoded on first use.
  Sprite(std::string name, int width, int height, std::string file)
      : name_(std::move(name)),
        width_(width),
        height_(height),
        file_(std::move(file)),
        serial_(NextSerial()) {}

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  /// width x height x 4 bytes, or empty for a sprite made in code without pixels or whose file
  /// no longer decodes to its size (logged once). Any thread may ask; one decodes.
  const std::vector<uint8_t>& pixels() const;
  /// Bytes of the decoded pixels, for the process's budget of kept sprites.
  std::size_t memoryBytes() const { return decode_.bytes(); }
  /// Unique to this sprite for the whole process, never reused: a front end keys what it
  /// uploads by it (a dropped sprite's address may come back for a different image).
  std::uint64_t serial() const { return serial_; }

  /// Loads sprites from `folder`/NAME.png (names may hold sub-folders, never "..").
  static void UseFolder(const std::string& folder);

 private:
  std::string name_;
  int width_;
  int height_;
  std::string file_;  // empty for a sprite made in code
  DecodeOnce decode_;
  mutable std::vector<uint8_t> pixels_;
  std::uint64_t serial_;

  static std::uint64_t NextSerial() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
  }
};

using SpriteRef = AssetRef<Sprite>;

}  // namespace platform
