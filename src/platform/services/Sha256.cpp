// Sha256: an EVP digest with the SHA-256 implementation fetched once for the process.
#include "platform/services/Sha256.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "platform/core/Log.h"

namespace platform {
namespace {

/// The provider's SHA-256, fetched on first use and kept (EVP_sha256() would be looked up
/// again, through the engine tables, on every digest). The digest needs neither the system's
/// OpenSSL configuration, its error texts nor its tables of algorithms by name, so they are not
/// loaded.
const EVP_MD* Sha256Implementation() {
  static EVP_MD* const md = [] {
    OPENSSL_init_crypto(OPENSSL_INIT_NO_LOAD_CONFIG | OPENSSL_INIT_NO_LOAD_CRYPTO_STRINGS |
                            OPENSSL_INIT_NO_ADD_ALL_CIPHERS | OPENSSL_INIT_NO_ADD_ALL_DIGESTS,
                        nullptr);
    return EVP_MD_fetch(nullptr, "SHA256", nullptr);
  }();
  return md;
}

}  // namespace

Sha256::Digest Sha256::Of(std::span<const std::byte> bytes) {
  Digest digest{};
  unsigned int length = 0;
  const EVP_MD* md = Sha256Implementation();
  if (!md || EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, md, nullptr) != 1 ||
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
