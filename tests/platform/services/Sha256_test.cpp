// SHA-256 test vectors and the two-digits-per-byte lowercase hex of the save digest.
#include "platform/services/Sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(Sha256, StandardTestVectors) {
  struct Case {
    std::string input;
    const char* digest;
  } const cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Sha256::HexOf(c.input), c.digest) << c.input.substr(0, 16);
  }
}

TEST(Sha256, HexIsTwoLowercaseDigitsPerByteInOrder) {
  const uint8_t bytes[] = {0x00, 0x0f, 0xab, 0xf0, 0x7e};
  EXPECT_EQ(Sha256::Hex(bytes), "000fabf07e");
  // A text hashes as its UTF-8 bytes ("é" is C3 A9).
  EXPECT_EQ(Sha256::HexOf("\xc3\xa9"),
            "4a99557e4033c3539de2eb65472017cad5f9557f7a0625a09f1c3f6e2ba69c4c");
}

}  // namespace
}  // namespace platform
