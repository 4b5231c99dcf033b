// Sprite: PNG loading through stb_image, compiled privately into this file.
#include "platform/ui/Sprite.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include "platform/core/ContentAssets.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessAssets.h"

namespace platform {

// Sprites load in two stages. The loader set by UseFolder checks the name and reads the file's
// header for the size, and the first request here decodes the whole file through DecodeOnce into
// four channels per pixel.
const std::vector<uint8_t>& Sprite::pixels() const {
  decode_.Ensure([this] {
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(file_.c_str(), &w, &h, &channels, 4);
    // The file may have changed since its header was read. A different size is refused, so the
    // buffer is either empty or exactly width * height * 4 bytes.
    if (data && w == width_ && h == height_) {
      pixels_.assign(data, data + size_t(w) * size_t(h) * 4);
    } else {
      Log::Error("Sprite ", name_, " could not be decoded: ", file_);
    }
    stbi_image_free(data);
    return pixels_.size();
  });
  return pixels_;
}

void Sprite::UseFolder(const std::string& folder) {
  Assets<Sprite>::SetLoader([folder](std::string_view name) -> std::shared_ptr<Sprite> {
    // Checked before the name becomes part of a file path.
    if (!ContentAssets::SafeName(name)) {
      Log::Error("Sprite name refused: ", name);
      return nullptr;
    }
    return ProcessAssets<Sprite>::Get(
        folder + "/" + std::string(name) + ".png",
        [&name](const std::string& file) -> std::shared_ptr<Sprite> {
          // The header alone: not a PNG, or no size, and the caller reports the missing
          // sprite with its context.
          int w = 0, h = 0, channels = 0;
          if (!stbi_info(file.c_str(), &w, &h, &channels) || w <= 0 || h <= 0) return nullptr;
          return std::make_shared<Sprite>(std::string(name), w, h, file);
        });
  });
}

// Initialising this static does the registration; its value is not read.
[[maybe_unused]] static const bool kSpritesUseContent = ContentAssets::Register(
    [](const std::string& contentDir) { Sprite::UseFolder(contentDir + "/sprites"); });

}  // namespace platform
