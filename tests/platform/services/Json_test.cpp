// The pretty form the save file is written and hashed in, and overwriting a record from JSON.
#include "platform/services/Json.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace platform {
namespace {

using nlohmann::ordered_json;

// The member initialisers are the fresh values that an element keeps for whatever its JSON leaves
// out. ReadJson is the hook through which a list of these records is filled.
struct CarStats {
  std::string Name;
  bool Lock = true;
  int32_t WatchVideoCount = 0;
  void ReadJson(const ordered_json& json) {
    Json::ReadMember(json, "Name", Name);
    Json::ReadMember(json, "Lock", Lock);
    Json::ReadMember(json, "WatchVideoCount", WatchVideoCount);
  }
};

// One field of each kind: whole number, flag, float, list of records and text. Flag, float and
// text start away from false, zero and empty, so a field that was wrongly cleared would show up in
// the tests.
struct Record {
  int32_t Coins = 0;
  bool musicOn = true;
  float speed = 1.5f;
  std::vector<CarStats> Players;
  std::string hash = "fresh";
  void ReadJson(const ordered_json& json) {
    Json::ReadMember(json, "Coins", Coins);
    Json::ReadMember(json, "musicOn", musicOn);
    Json::ReadMember(json, "speed", speed);
    Json::ReadMember(json, "Players", Players);
    Json::ReadMember(json, "hash", hash);
  }
};

// The text is compared byte for byte, since any change of order or spacing would also change a
// hash taken over it. ordered_json keeps insertion order, where plain nlohmann::json sorts its
// keys. Empty arrays stay on one line, and no newline follows the last brace.
TEST(Json, PrettyFormKeepsDeclarationOrderWithFourSpaces) {
  ordered_json record;
  record["ModeNo"] = 1;
  record["Coins"] = 0;
  record["Players"] = ordered_json::array({ordered_json{{"Name", "Jeep"}, {"Lock", true}}});
  record["rewards"] = ordered_json::array();
  record["hashOfSaveData"] = "";
  EXPECT_EQ(Json::Pretty(record),
            "{\n"
            "    \"ModeNo\": 1,\n"
            "    \"Coins\": 0,\n"
            "    \"Players\": [\n"
            "        {\n"
            "            \"Name\": \"Jeep\",\n"
            "            \"Lock\": true\n"
            "        }\n"
            "    ],\n"
            "    \"rewards\": [],\n"
            "    \"hashOfSaveData\": \"\"\n"
            "}");
}

TEST(Json, SerialisingNeverFailsOnBadUtf8AndKeepsGoodUtf8) {
  ordered_json record;
  // The byte ff never occurs in valid UTF-8, and the library's default dump throws on it. Here it
  // must become the replacement character U+FFFD, the bytes ef bf bd, while the valid é before it
  // stays as it is.
  record["name"] = std::string("caf\xc3\xa9 \xff");
  EXPECT_EQ(Json::Compact(record), "{\"name\":\"caf\xc3\xa9 \xef\xbf\xbd\"}");
}

TEST(Json, ParseGivesNoValueAndAMessageForBadText) {
  std::string error;
  EXPECT_FALSE(Json::Parse("{\"Coins\": 5,", &error).has_value());
  EXPECT_FALSE(error.empty());
  // The error pointer is optional: it may be null, as here, or left out, as in the next check.
  EXPECT_FALSE(Json::Parse("", nullptr).has_value());
  // The whole text must be a single value, so a valid start does not rescue what follows it.
  EXPECT_FALSE(Json::Parse("{} trailing").has_value());
  const std::optional<ordered_json> good = Json::Parse("{\"b\": 1, \"a\": 2}");
  ASSERT_TRUE(good.has_value());
  EXPECT_EQ(good->begin().key(), "b");  // file order kept
}

TEST(Json, ReadingOverwritesOnlyMembersPresentAndIgnoresUnknownOnes) {
  LogCapture log;
  Record record;
  // The second car has no Lock, and Unknown has no field in Record. Both are normal input and must
  // not cause a warning.
  const ordered_json json = *Json::Parse(R"({
      "Unknown": {"deep": [1, 2]},
      "Coins": 300,
      "Players": [{"Name": "Jeep", "Lock": false}, {"Name": "Bike", "WatchVideoCount": 2}]
  })");
  record.ReadJson(json);
  EXPECT_EQ(record.Coins, 300);
  EXPECT_TRUE(record.musicOn);  // absent: fresh value kept
  EXPECT_EQ(record.hash, "fresh");
  ASSERT_EQ(record.Players.size(), 2u);
  EXPECT_EQ(record.Players[0].Name, "Jeep");
  EXPECT_FALSE(record.Players[0].Lock);
  EXPECT_EQ(record.Players[1].Name, "Bike");
  // Lock is false in the first element, so true here also shows that no value leaks from one
  // element into the next.
  EXPECT_TRUE(record.Players[1].Lock);  // a new element starts from its fresh values
  EXPECT_EQ(record.Players[1].WatchVideoCount, 2);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// Each case spoils one member. Every field must then hold its earlier value, and exactly one
// warning must name the member, so one bad entry never costs the rest of the record.
TEST(Json, MembersOfTheWrongTypeKeepTheFieldAndWarnByName) {
  struct Case {
    const char* json;
    const char* member;
  } const cases[] = {
      {R"({"Coins": "300"})", "Coins"},
      {R"({"Coins": 3000000000})", "Coins"},  // beyond 32 bits
      {R"({"Coins": 5.0})", "Coins"},         // not a whole-number member
      {R"({"musicOn": 1})", "musicOn"},
      {R"({"speed": 1e300})", "speed"},  // beyond float
      {R"({"hash": null})", "hash"},
      {R"({"Players": {"Name": "Jeep"}})", "Players"},
      {R"({"Players": [{"Name": "Jeep"}, 7]})", "Players"},  // one bad element: none taken
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    LogCapture log;
    Record record;
    // An element already in the list reveals a list that was cleared or partly filled before the
    // failure. In the last case the first new car is valid, yet it must not appear, because the
    // list is replaced only when all its elements can be read.
    record.Players.push_back({"Old", true, 1});
    record.ReadJson(*Json::Parse(c.json));
    EXPECT_EQ(record.Coins, 0);
    EXPECT_TRUE(record.musicOn);
    EXPECT_EQ(record.speed, 1.5f);
    EXPECT_EQ(record.hash, "fresh");
    ASSERT_EQ(record.Players.size(), 1u);
    EXPECT_EQ(record.Players[0].Name, "Old");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    // The name is searched for with its quotes, so the message has to quote the member exactly.
    EXPECT_EQ(log.Count(std::string("\"") + c.member + "\""), 1);
  }
}

TEST(Json, NumbersConvertWhereTheyFit) {
  int64_t big = 0;
  // 9'000'000'000 is beyond 32 bits, so it fits only because the target is an int64_t.
  EXPECT_TRUE(Json::ReadValue(ordered_json(9'000'000'000LL), big));
  EXPECT_EQ(big, 9'000'000'000LL);
  float speed = 0;
  // The conversion goes one way: 3 is accepted for a float, while 5.0 is refused for a
  // whole-number field in the test above.
  EXPECT_TRUE(Json::ReadValue(ordered_json(3), speed));  // a whole number in a float field
  EXPECT_EQ(speed, 3.0f);
  int32_t negative = 0;
  // The range check includes its ends: -2147483648 is the lowest int32_t and must pass.
  EXPECT_TRUE(Json::ReadValue(ordered_json(-2147483648LL), negative));
  EXPECT_EQ(negative, INT32_MIN);
  // Looking up a member in an array returns false and does not throw, so a caller need not check
  // for an object first.
  EXPECT_FALSE(Json::ReadMember(ordered_json::array(), "Coins", negative));  // not an object
}

}  // namespace
}  // namespace platform
