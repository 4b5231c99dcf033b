// PersistenceTest: a world on a data folder that survives "launches" — NextLaunch() ends the
// process state (statics, services, world) and starts again on the same folder — plus helpers
// to read and tamper with the save file.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "persistence/SaveData.h"
#include "persistence/VEX_SaveLoad.h"
#include "platform/core/GameObject.h"
#include "platform/core/ProcessStatics.h"
#include "platform/services/Json.h"
#include "platform/ui/NoticeBanner.h"
#include "platform/ui/Text.h"
#include "support/TempDir.h"
#include "support/WorldTest.h"

namespace stunt::test {

class PersistenceTest : public WorldTest {
 protected:
  explicit PersistenceTest(std::string content = FixtureDir("core"))
      : WorldTest(content), content_(std::move(content)) {
    platform::ProcessStatics::ResetAll();
    OpenLaunch();
  }
  ~PersistenceTest() override {
    world.reset();
    services.reset();
    platform::ProcessStatics::ResetAll();
  }

  /// The process ends and starts again on the same data folder.
  void NextLaunch() {
    EndLaunch();
    OpenLaunch();
  }
  /// The process ends; nothing holds the data folder until the next launch.
  void EndLaunch() {
    world.reset();
    services.reset();
    platform::ProcessStatics::ResetAll();
  }
  const std::filesystem::path& DataPath() const { return data_.Path(); }
  /// The on-screen notice, or "" when none is shown.
  std::string Notice() const {
    const platform::GameObject* banner = world->Find(platform::NoticeBanner::kObjectName);
    const platform::Transform* label = banner ? banner->transform().Find("Text") : nullptr;
    const auto* text = label ? label->gameObject().GetComponent<platform::Text>() : nullptr;
    return text ? text->text() : std::string();
  }

  std::optional<std::string> FileText() const {
    return services->dataFolder.Read(VEX_SaveLoad::kFileName);
  }
  nlohmann::ordered_json FileJson() const {
    const auto text = FileText();
    if (!text) return nullptr;
    return platform::Json::Parse(*text).value_or(nullptr);
  }
  void WriteFile(const std::string& text) const {
    ASSERT_TRUE(services->dataFolder.Write(VEX_SaveLoad::kFileName, text));
  }
  /// The digest a file's JSON should carry: SHA-256 of its pretty form with the digest empty.
  static std::string ExpectedDigest(nlohmann::ordered_json json) {
    json["hashOfSaveData"] = "";
    return VEX_SaveLoad::HashGenerator(platform::Json::Pretty(json));
  }
  /// A live record with progress in every field, saved; the process then ends.
  void SaveSomeProgress() {
    SaveData::Instance = std::make_unique<SaveData>();
    SaveData& save = *SaveData::Instance;
    save.ModeNo = 5;
    save.EasyLevel = 12;
    save.TimeLevel = 7;
    save.MultiplayerLevel = 3;
    save.Coins = 500;
    save.dailyRewardsData = std::make_shared<VEX_DailyRewardsSaveableData>();
    save.dailyRewardsData->rewards = {{"Day 1", true}, {"Day 2", false}};
    save.dailyRewardsData->lastRewardClaimTime = "03/15/2024 20:00:00";
    save.musicOn = false;
    save.vibrationOn = false;
    save.Magnet = true;
    save.Players->emplace_back("Viper", false, 0);
    save.Players->emplace_back("Ranger", true, 3);
    VEX_SaveLoad::SaveProgress();
  }

  const std::string& content() const { return content_; }

 private:
  void OpenLaunch() {
    world.reset();
    services = platform::Services::ForTests(data_.Path());
    world = MakeWorld(content_);
    world->SetServices(services.get());
  }

  std::string content_;
  TempDir data_;
};

}  // namespace stunt::test
