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

namespace {
bool SafeAssetName(std::string_view name) {
  return !name.empty() && name.front() != '/' && name.find('\\') == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}
}  // namespace

void Sprite::UseFolder(const std::string& folder) {
  Assets<Sprite>::SetLoader([folder](std::string_view name) -> std::shared_ptr<Sprite> {
    if (!SafeAssetName(name)) {
      Log::Error("Sprite name refused: ", name);
      return nullptr;
    }
    return ProcessAssets<Sprite>::Get(
        folder + "/" + std::string(name) + ".png",
        [&name](const std::string& file) -> std::shared_ptr<Sprite> {
          int w = 0, h = 0, channels = 0;
          stbi_uc* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
          if (!data) return nullptr;  // the caller reports the missing sprite with its context
          std::vector<uint8_t> pixels(data, data + size_t(w) * size_t(h) * 4);
          stbi_image_free(data);
          return std::make_shared<Sprite>(std::string(name), w, h, std::move(pixels));
        });
  });
}

[[maybe_unused]] static const bool kSpritesUseContent = ContentAssets::Register(
    [](const std::string& contentDir) { Sprite::UseFolder(contentDir + "/sprites"); });

}  // namespace platform
