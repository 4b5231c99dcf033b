// Content files parse once per process and again when the file changes on disk; the quick
// reader builds exactly the document the JSON library builds, or leaves the text to it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/JsonFile.h"
#include "platform/core/JsonReader.h"
#include "platform/core/Template.h"
#include "support/TempDir.h"

namespace stunt::test {
namespace {

TEST(JsonFileTest, SharedTreeIsReusedUntilTheFileChanges) {
  TempDir dir;
  dir.Write("a.json", R"({"name": "first"})");
  const std::string file = (dir.Path() / "a.json").string();

  auto first = platform::JsonFile::Shared(file);
  ASSERT_TRUE(first);
  EXPECT_EQ(platform::JsonFile::Shared(file), first) << "a second read parses again";

  // Same size, later time: a rewrite the stamp must still notice.
  dir.Write("a.json", R"({"name": "later"})");
  std::filesystem::last_write_time(
      file, std::filesystem::last_write_time(file) + std::chrono::seconds(2));
  auto second = platform::JsonFile::Shared(file);
  ASSERT_TRUE(second);
  EXPECT_EQ((*second)["name"], "later");
  EXPECT_EQ((*first)["name"], "first") << "a reader's tree never changes under it";
  EXPECT_EQ((*platform::JsonFile::Read(file))["name"], "later");
}

TEST(JsonFileTest, MissingAndBrokenFiles) {
  TempDir dir;
  dir.Write("bad.json", "{\"name\": ");
  EXPECT_FALSE(platform::JsonFile::Shared((dir.Path() / "none.json").string()));
  EXPECT_FALSE(platform::JsonFile::Read((dir.Path() / "none.json").string()));
  auto bad = platform::JsonFile::Shared((dir.Path() / "bad.json").string());
  ASSERT_TRUE(bad);
  EXPECT_TRUE(bad->is_discarded());

  // A file that disappears is not served from memory.
  dir.Write("gone.json", "[1]");
  const std::string gone = (dir.Path() / "gone.json").string();
  ASSERT_TRUE(platform::JsonFile::Shared(gone));
  std::filesystem::remove(gone);
  EXPECT_FALSE(platform::JsonFile::Shared(gone));
}

/// The quick reader's document equals the library's, value types included (an unsigned 3 and
/// a double 3.0 compare equal as JSON, so the dumps are compared too).
void ExpectSameDocument(std::string_view text, bool quickTakesIt) {
  const std::optional<nlohmann::json> quick = platform::JsonReader::Read(text);
  const nlohmann::json library = nlohmann::json::parse(text, nullptr, false);
  if (quickTakesIt) {
    EXPECT_TRUE(quick.has_value()) << text.substr(0, 200);
  }
  if (!quick) return;
  ASSERT_FALSE(library.is_discarded()) << "the quick reader took bad text: " << text;
  EXPECT_EQ(*quick, library) << text.substr(0, 200);
  EXPECT_EQ(quick->dump(), library.dump()) << text.substr(0, 200);
}

TEST(JsonReaderTest, EveryContentFileReadsAsTheLibraryReadsIt) {
  int files = 0;
  for (const std::string& root :
       {std::string(STUNT_CONTENT_DIR), platform::Template::generatedFolder()}) {
    if (root.empty() || !std::filesystem::exists(root)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string text((std::istreambuf_iterator<char>(in)), {});
      ExpectSameDocument(text, true);
      ++files;
    }
  }
  EXPECT_GT(files, 100);
}

TEST(JsonReaderTest, OddTextIsReadAlikeOrLeftToTheLibrary) {
  struct Case {
    const char* text;
    bool quick;
  };
  for (const Case& c : {
           Case{R"({"a": 1, "b": -1, "c": 1.0, "d": -0, "e": 0.5e-3, "f": 1E+2, "g": 0})", true},
           Case{R"({"big": 18446744073709551615, "low": -9223372036854775808})", true},
           Case{R"([9999999999999999999, -9223372036854775807, -0, 10000000000000000000])", true},
           Case{R"([-9999999999999999999])", false},
           Case{R"({"over": 18446744073709551616, "under": -9223372036854775809})", false},
           Case{R"({"esc": "a\"b\\c\/d\b\f\n\r\t", "twice": 1, "twice": 2})", true},
           Case{R"({"u": "caf\u00e9", "utf8": "café ✓ 𝄞"})", false},
           Case{"{\"utf8\": \"caf\xc3\xa9 \xe2\x9c\x93 \xf0\x9d\x84\x9e\"}", true},
           Case{" \t\r\n[ true , false , null , [ ] , { } , \"\" ] \n", true},
           Case{"[[1, [2, 3], []], [4], [[[5, {\"a\": [6]}]]], 7]", true},
           Case{R"({"list": [1, {"b": [2, [3]]}], "list": [4], "z": {}, "m": [{}]})", true},
           Case{"[\"del\x7f and ~ are plain\"]", true},
           Case{"\"top\"", true},
           Case{"12", true},
           Case{"[1e400]", false},
           Case{"", false},
           Case{"{", false},
           Case{"[1,]", false},
           Case{"{\"a\" 1}", false},
           Case{"[01]", false},
           Case{"[1.]", false},
           Case{"[.5]", false},
           Case{"[+1]", false},
           Case{"[-]", false},
           Case{"[1e]", false},
           Case{"[tru]", false},
           Case{"[nul]", false},
           Case{"[\"tab\there\"]", false},
           Case{"[\"bad\xc3\"]", false},
           Case{"[\"overlong\xc0\xaf\"]", false},
           Case{"[\"surrogate\xed\xa0\x80\"]", false},
           Case{"[\"\\x\"]", false},
           Case{"[1] 2", false},
           Case{"// comment\n[1]", false},
       }) {
    ExpectSameDocument(c.text, c.quick);
  }
  std::string deep(300, '[');
  deep += std::string(300, ']');
  ExpectSameDocument(deep, false);
}

// A scene file is thrown away leaves first; one deeper than the reader reads is left to the
// library below that depth.
TEST(JsonReaderTest, DiscardEmptiesADocumentOfAnyDepth) {
  std::string deep(300, '[');
  deep += std::string(300, ']');
  for (const std::string& text :
       {std::string(R"({"a": [1, {"b": [2, "three"]}], "c": {}})"), std::string("\"top\""), deep}) {
    nlohmann::json doc = nlohmann::json::parse(text);
    platform::JsonReader::Discard(doc);
    EXPECT_TRUE(doc.is_null()) << text.substr(0, 40);
  }
}

TEST(JsonReaderTest, NumbersAreTheLibrarysDoubles) {
  // Short decimals take the direct path; long mantissas, large powers of ten and the ends of
  // the range go the long way. Either way the double is the one the library reads.
  std::string text = "[";
  for (const char* n : {"0.1", "-0.0", "0.30000000000000004", "1e22", "1e23", "1.5e-22", "1e-23",
                        "123.456e-20", "9007199254740992.5", "9007199254740993.0",
                        "1234567890123456789.0", "12345678901234567890123.5",
                        "0.000000000000000000000000001", "4.9e-324", "2.2250738585072014e-308",
                        "1.7976931348623157e308", "1e0000000000000000005", "0.1e-0", "-7.25E+2"}) {
    text += n;
    text += ',';
  }
  // Numbers like the tools write them: a few decimals, either sign; some with a power of ten on
  // either side of the direct path's 22, some with mantissas past 19 digits.
  uint64_t state = 88172645463325252u;
  for (int i = 0; i < 4000; ++i) {
    state ^= state << 13, state ^= state >> 7, state ^= state << 17;
    const int decimals = int(state % 9);
    const int64_t whole = int64_t(state >> 20) % 100000 - 50000;
    text += std::to_string(whole);
    if (i % 11 == 0) text += std::to_string(state);
    text += "." + std::to_string((state >> 8) % 1000000000).substr(0, decimals + 1);
    if (i % 4 == 0) {
      text += "e" + std::to_string(int((state >> 40) % 61) - 30);
    } else if (i % 7 == 0) {
      text += "e-" + std::to_string(int((state >> 44) % 300));
    }
    text += ',';
  }
  text.back() = ']';
  ExpectSameDocument(text, true);
  ExpectSameDocument("[1e400]", false);
  ExpectSameDocument("[-1e-400, 1]", false);
}

}  // namespace
}  // namespace stunt::test
