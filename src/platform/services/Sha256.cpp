// Sha256: one-shot EVP digest.
#include "platform/services/Sha256.h"

#include <openssl/evp.h>

#include "platform/core/Log.h"

namespace platform {

Sha256::Digest Sha256::Of(std::span<const std::byte> bytes) {
  Digest digest{};
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 ||
      length != digest.size()) {
    Log::Error("SHA-256 failed in OpenSSL");
    digest.fill(0);
  }
  return digest;
}

std::string Sha256::Hex(std::span<const uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(bytes.size() * 2, '0');
  for (size_t i = 0; i < bytes.size(); ++i) {
    text[2 * i] = kDigits[bytes[i] >> 4];
    text[2 * i + 1] = kDigits[bytes[i] & 0x0F];
  }
  return text;
}

}  // namespace platform
