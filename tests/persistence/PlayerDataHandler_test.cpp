// The saved car list kept in step with the catalogue: first run, cars added and removed, and
// the lock flags copied back.
#include "persistence/PlayerDataHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PersistenceTest.h"
#include "persistence/GameStartup.h"

namespace {

// Builds catalogues and saved car lists, runs PlayerDataHandler over them and compares the live
// list, the catalogue's locks and the save file. Catalogue() leaves the first two cars unlocked
// and counts videos from 1, while SaveCars() unlocks every third car and counts from 100, so a
// value shows which side it came from.
std::vector<PlayerAttributes> Catalogue(const std::vector<std::string>& names) {
  std::vector<PlayerAttributes> cars;
  for (size_t i = 0; i < names.size(); ++i) {
    PlayerAttributes car;
    car.Name = names[i];
    car.Locked = i >= 2;
    car.VideoCount = static_cast<int>(i) + 1;
    cars.push_back(car);
  }
  return cars;
}

// The range is half open: CarNames(0, 3) gives Car 0, Car 1 and Car 2.
std::vector<std::string> CarNames(int from, int to) {
  std::vector<std::string> names;
  for (int i = from; i < to; ++i) names.push_back("Car " + std::to_string(i));
  return names;
}

std::vector<std::string> SavedNames() {
  std::vector<std::string> names;
  for (const PlayerStats& car : *SaveData::Instance->Players) names.push_back(car.Name);
  return names;
}

class PlayerDataHandlerTest : public stunt::test::PersistenceTest {
 protected:
  // Runs after the base class has reset the statics and attached the services, so the live record
  // made here belongs to this test's own data folder.
  PlayerDataHandlerTest() { GameStartup::InitializeGame(); }

  /// A save that has unlocked every third car and counted videos of its own.
  void SaveCars(const std::vector<std::string>& names) {
    // Changes only the live record. Nothing is written here, so a matching FileCars() later shows
    // that the handler saved.
    auto& list = *SaveData::Instance->Players;
    list.clear();
    for (size_t i = 0; i < names.size(); ++i)
      list.emplace_back(names[i], i % 3 != 0, 100 + static_cast<int>(i));
  }
  size_t FileCars() const { return FileJson()["Players"].size(); }
};

TEST_F(PlayerDataHandlerTest, AnEmptySaveListBecomesACopyOfTheCatalogue) {
  auto catalogue = Catalogue(CarNames(0, 5));
  PlayerDataHandler::CheckSaveDataPlayers(catalogue);
  const auto& list = *SaveData::Instance->Players;
  ASSERT_EQ(list.size(), 5u);
  for (size_t i = 0; i < list.size(); ++i) {
    // A first copy takes the catalogue's video counts too, 1 to 5 here, unlike cars appended
    // later, which start at 0.
    EXPECT_EQ(list[i],
              PlayerStats(catalogue[i].Name, catalogue[i].Locked, catalogue[i].VideoCount));
  }
  EXPECT_EQ(FileCars(), 5u);
}

TEST_F(PlayerDataHandlerTest, NewCatalogueCarsAreAppendedWithTheirLocksAndNoVideos) {
  SaveCars(CarNames(0, 18));
  // A copy, not a reference, because the call below changes the list in place.
  const auto before = *SaveData::Instance->Players;
  auto catalogue = Catalogue(CarNames(0, 20));
  auto& returned = PlayerDataHandler::CheckSaveDataPlayers(catalogue);
  EXPECT_EQ(&returned, &catalogue);

  const auto& list = *SaveData::Instance->Players;
  ASSERT_EQ(list.size(), 20u);
  for (size_t i = 0; i < 18; ++i) EXPECT_EQ(list[i], before[i]) << i;
  EXPECT_EQ(list[18], PlayerStats("Car 18", true, 0));
  EXPECT_EQ(list[19], PlayerStats("Car 19", true, 0));
  // The catalogue now shows the saved locks.
  for (size_t i = 0; i < 20; ++i) EXPECT_EQ(catalogue[i].Locked, list[i].Lock) << i;
  EXPECT_EQ(FileCars(), 20u);
}

TEST_F(PlayerDataHandlerTest, CarsTheCatalogueDroppedAreRemoved) {
  std::vector<std::string> saved = CarNames(0, 18);
  saved.insert(saved.begin() + 5, "Retired A");
  saved.insert(saved.begin() + 12, "Retired B");
  SaveCars(saved);
  auto catalogue = Catalogue(CarNames(0, 18));
  PlayerDataHandler::CheckSaveDataPlayers(catalogue);

  EXPECT_EQ(SavedNames(), CarNames(0, 18));
  const auto& list = *SaveData::Instance->Players;
  for (size_t i = 0; i < 18; ++i) EXPECT_EQ(catalogue[i].Locked, list[i].Lock) << i;
  // Retired A at index 5 had pushed Car 5 to index 6, where SaveCars() gave it 100 + 6.
  EXPECT_EQ(list[5].WatchVideoCount, 106);  // the cars after a removal keep their counters
  EXPECT_EQ(FileCars(), 18u);
}

TEST_F(PlayerDataHandlerTest, ReconcilingByLengthAndCopyingLocksByMatchingIndex) {
  struct Case {
    const char* what;
    std::vector<std::string> saved;
    std::vector<std::string> catalogue;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases{
      {"equal lengths keep the list even when names differ",
       {"A", "B", "C"},
       {"A", "X", "C"},
       {"A", "B", "C"}},
      {"repeated dropped names all go", {"A", "Gone", "Gone", "B", "Gone"}, {"A", "B"}, {"A", "B"}},
      {"a renamed car is only added, never matched",
       {"A", "B"},
       {"A", "B2", "C"},
       {"A", "B", "B2", "C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveCars(c.saved);
    auto catalogue = Catalogue(c.catalogue);
    PlayerDataHandler::CheckSaveDataPlayers(catalogue);
    EXPECT_EQ(SavedNames(), c.expected);
    const auto& list = *SaveData::Instance->Players;
    // The saved list can end up longer than the catalogue, four against three in the last case.
    for (size_t i = 0; i < std::min(list.size(), catalogue.size()); ++i) {
      // A lock is copied only where both lists have the same name at the same index. Elsewhere the
      // catalogue keeps its own, read from a fresh Catalogue() because the call may have changed
      // this one. In the last case C at index 2 faces B2 and stays locked.
      const bool fromSave = catalogue[i].Name == list[i].Name;
      EXPECT_EQ(catalogue[i].Locked, fromSave ? list[i].Lock : Catalogue(c.catalogue)[i].Locked)
          << i;
    }
  }
}

TEST_F(PlayerDataHandlerTest, GiveUniqueListsTheBigEntriesWhoseNamesSmallLacks) {
  const std::vector<PlayerStats> small{{"A", false, 4}, {"B", true, 2}};
  const std::vector<PlayerStats> big{
      {"B", false, 9}, {"C", false, 7}, {"A", true, 1}, {"D", true, 5}};
  // The order and locks of big are kept but the counters restart: C goes from 7 to 0, D from 5 to
  // 0.
  EXPECT_EQ(PlayerDataHandler::giveUnique(small, big),
            (std::vector<PlayerStats>{{"C", false, 0}, {"D", true, 0}}));
  EXPECT_TRUE(PlayerDataHandler::giveUnique(big, small).empty());
  EXPECT_EQ(PlayerDataHandler::giveUnique({}, small).size(), 2u);
}

TEST_F(PlayerDataHandlerTest, WithoutALiveRecordTheCatalogueIsLeftAlone) {
  SaveData::Instance.reset();
  VEX_SaveLoad::DeleteProgress();
  auto catalogue = Catalogue(CarNames(0, 3));
  PlayerDataHandler::CheckSaveDataPlayers(catalogue);
  // Index 2 is the first car Catalogue() locks, so a lock still set means it was not overwritten.
  EXPECT_TRUE(catalogue[2].Locked);
  EXPECT_FALSE(FileText().has_value());
  EXPECT_TRUE(log.Contains("CheckSaveDataPlayers: there is no live SaveData"));
}

}  // namespace
