// Sha256: the save file's digest, SHA-256 through OpenSSL, and its lowercase hex text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

class Sha256 {
 public:
  using Digest = std::array<uint8_t, 32>;

  /// SHA-256 of the bytes. On an OpenSSL failure (not expected) logs an error and returns
  /// all zero bytes, which no save digest matches.
  static Digest Of(std::span<const std::byte> bytes);
  static Digest Of(std::string_view bytes) { return Of(std::as_bytes(std::span(bytes))); }

  /// Two lowercase hex digits per byte, in byte order ("x2").
  static std::string Hex(std::span<const uint8_t> bytes);
  /// 64 lowercase hex digits of the digest of the text's bytes (UTF-8 as given).
  static std::string HexOf(std::string_view text) { return Hex(Of(text)); }
};

}  // namespace platform
