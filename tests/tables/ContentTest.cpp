// Design rules of the table content that a typo or a careless edit would break: record shapes
// (the game ignores unknown members, so a misspelt name would silently read as 0), the level
// curve, the lands and their unlock levels, the daily tasks, the guide tips and the sound
// volumes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "TableFiles.h"

using namespace tables_test;
using Json = nlohmann::ordered_json;

namespace {

const std::set<int> kCattleKinds = {10001, 10002, 10003, 10004, 10005, 10006};
constexpr int kVideoTask = 20000;
constexpr int kLandCapacity = 10;
constexpr int kGuideSteps = 18;   // steps 0-17 show tips
constexpr int kTipPositions = 8;  // GuideView/Position: UP … Right_Down

// One member of a table, by value: a range-for over a member of a temporary would dangle.
Json Section(const std::string& table, const char* member) {
  // at throws when the table has no such member, and that fails the test.
  return SourceJson(table).at(member);
}

// ---- record shapes -------------------------------------------------------------------------

enum class Kind { Integer, Number, Text, Array, Object };

struct Field {
  const char* name;
  Kind kind;
};

// Integer is the stricter kind: a value written 5 passes as Integer and as Number, while 5.0 is
// held as a float and passes as Number alone.
bool HasKind(const Json& value, Kind kind) {
  switch (kind) {
    case Kind::Integer:
      return value.is_number_integer();
    case Kind::Number:
      return value.is_number();
    case Kind::Text:
      return value.is_string();
    case Kind::Array:
      return value.is_array();
    case Kind::Object:
      return value.is_object();
  }
  return false;
}

// Exactly these members, in this order (the record's field order), each of its kind.
void ExpectShape(const Json& record, const std::vector<Field>& fields, const std::string& where) {
  // ASSERT leaves this helper, not the test that called it, so the caller goes on with its next
  // record.
  ASSERT_TRUE(record.is_object()) << where;
  std::vector<std::string> names;
  // Members come out in file order because Json is ordered_json; the default nlohmann type would
  // sort them by name and the order check would mean nothing.
  for (const auto& [name, value] : record.items()) names.push_back(name);
  std::vector<std::string> expected;
  for (const Field& f : fields) expected.push_back(f.name);
  EXPECT_EQ(names, expected) << where;
  for (const Field& f : fields) {
    // A missing member has already failed the name comparison; without this test at would throw
    // and hide the kinds of the other fields.
    if (record.contains(f.name)) {
      EXPECT_TRUE(HasKind(record.at(f.name), f.kind)) << where << "." << f.name;
    }
  }
}

TEST(TableShape, EveryRecordHasExactlyItsFields) {
  const Json level = SourceJson("Level");
  ExpectShape(level, {{"levelDatas", Kind::Array}}, "LevelModel");
  for (const Json& row : level.at("levelDatas"))
    ExpectShape(row, {{"level", Kind::Integer}, {"exp", Kind::Number}, {"totalExp", Kind::Number}},
                "LevelData");

  const Json land = SourceJson("Land");
  ExpectShape(land, {{"gLands", Kind::Object}, {"AnimalLeft", Kind::Object}}, "SAnimalData");
  for (const auto& [id, l] : land.at("gLands").items()) {
    ExpectShape(l,
                {{"Id", Kind::Integer},
                 {"animals", Kind::Array},
                 {"unlockLevel", Kind::Integer},
                 {"ani_max", Kind::Integer}},
                "Land " + id);
    for (const Json& a : l.at("animals"))
      ExpectShape(a, {{"animalID", Kind::Integer}, {"growTime", Kind::Integer}}, "InitAnimalData");
  }
  // AnimalLeft is keyed by cattle kind, so its member names are data and no fixed shape applies;
  // the values alone are checked here.
  for (const auto& [kind, left] : land.at("AnimalLeft").items())
    EXPECT_TRUE(left.is_number_integer()) << "AnimalLeft " << kind;

  const Json task = SourceJson("task");
  ExpectShape(task, {{"taskModels", Kind::Array}}, "TaskList");
  for (const Json& t : task.at("taskModels"))
    ExpectShape(t,
                {{"taskID", Kind::Integer},
                 {"taskName", Kind::Text},
                 {"taskDescription", Kind::Text},
                 {"targetAmount", Kind::Integer},
                 {"rawardAmount", Kind::Integer},
                 {"nowAmount", Kind::Integer},
                 {"taskProgress", Kind::Integer},
                 {"rewardType", Kind::Text}},
                "TaskModel");

  const Json guide = SourceJson("GuideMsg");
  ExpectShape(guide, {{"msgs", Kind::Array}}, "GuideMsgList");
  for (const Json& m : guide.at("msgs"))
    ExpectShape(m, {{"msgTipID", Kind::Integer}, {"tipDescription", Kind::Text}}, "GuideMsg");
}

// ---- levels --------------------------------------------------------------------------------

TEST(LevelTable, ThresholdsRiseAndEachLevelNeedsTheDifference) {
  const Json rows = Section("Level", "levelDatas");
  ASSERT_GE(rows.size(), 30u);
  double previousTotal = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    // Levels are numbered from 1 without gaps: row 0 is level 1, row 29 is level 30.
    EXPECT_EQ(rows[i].at("level").get<int>(), static_cast<int>(i) + 1);
    const double total = rows[i].at("totalExp").get<double>();
    EXPECT_GT(total, previousTotal);
    // exp is the step from the previous threshold. Totals of 100 and 250 need exp 100 in the first
    // row, where the previous total is 0, and 150 in the second.
    EXPECT_EQ(rows[i].at("exp").get<double>(), total - previousTotal);
    previousTotal = total;
  }
}

// The level-up scene plays only when the player is seen at exactly level 5 or 10; a grant
// larger than a level would jump over it.
TEST(LevelTable, NoTaskRewardSkipsALevel) {
  int largestExpReward = 0;
  for (const Json& t : Section("task", "taskModels"))
    if (t.at("rewardType") == "E")
      largestExpReward = std::max(largestExpReward, t.at("rawardAmount").get<int>());
  // From one point below a threshold, with 100 needed for the next level, a reward of 101 would
  // reach both thresholds at once. A reward below the step can reach one at most, so the largest
  // is held against the exp in each row.
  for (const Json& row : Section("Level", "levelDatas"))
    EXPECT_GT(row.at("exp").get<double>(), largestExpReward) << "level " << row.at("level");
}

// ---- lands ---------------------------------------------------------------------------------

TEST(LandTable, ThreeLandsOpeningAtLevels1_5And10) {
  const Json lands = Section("Land", "gLands");
  const std::map<std::string, int> unlockLevels = {{"0", 1}, {"1", 5}, {"2", 10}};
  // Equal sizes here and contains for the three ids below together mean that no other land exists.
  ASSERT_EQ(lands.size(), unlockLevels.size());
  for (const auto& [id, level] : unlockLevels) {
    SCOPED_TRACE("land " + id);
    ASSERT_TRUE(lands.contains(id));
    EXPECT_EQ(lands.at(id).at("Id").get<int>(), std::stoi(id));
    EXPECT_EQ(lands.at(id).at("unlockLevel").get<int>(), level);
    EXPECT_EQ(lands.at(id).at("ani_max").get<int>(), kLandCapacity);
  }
}

// The starting herd stands on the first land and leaves room for the calf the guide breeds.
TEST(LandTable, StartingHerdIsOnTheFirstLandWithRoomToBreed) {
  const Json lands = Section("Land", "gLands");
  const Json herd = lands.at("0").at("animals");
  EXPECT_FALSE(herd.empty());
  // Strictly less than the capacity of 10: a herd of 9 passes and still takes one calf, a herd of
  // 10 fails.
  EXPECT_LT(herd.size(), static_cast<std::size_t>(kLandCapacity));
  for (const Json& a : herd) EXPECT_TRUE(kCattleKinds.count(a.at("animalID").get<int>()));
  EXPECT_TRUE(lands.at("1").at("animals").empty());
  EXPECT_TRUE(lands.at("2").at("animals").empty());
}

TEST(LandTable, EveryCattleKindHasADailyAllowance) {
  std::set<int> kinds;
  const Json allowance = Section("Land", "AnimalLeft");
  for (const auto& [kind, left] : allowance.items()) {
    kinds.insert(std::stoi(kind));
    EXPECT_GT(left.get<int>(), 0) << kind;
  }
  // Comparing whole sets fails both for a kind without an allowance and for an allowance whose
  // kind is unknown.
  EXPECT_EQ(kinds, kCattleKinds);
}

// ---- daily tasks ---------------------------------------------------------------------------

TEST(TaskTable, SharesFillTheProgressBarExactly) {
  int sum = 0;
  for (const Json& t : Section("task", "taskModels")) {
    // Without this a sum of 100 could hide a bad row: 60, 50 and -10 also add up to 100.
    EXPECT_GT(t.at("taskProgress").get<int>(), 0) << t.at("taskID");
    sum += t.at("taskProgress").get<int>();
  }
  EXPECT_EQ(sum, 100);
}

TEST(TaskTable, IdsAreTheVideoTaskOrCattleKindsWithSensibleRewards) {
  std::set<int> ids;
  for (const Json& t : Section("task", "taskModels")) {
    const int id = t.at("taskID").get<int>();
    SCOPED_TRACE("task " + std::to_string(id));
    // insert reports false for an id already in the set, which is how a repeated task shows up.
    EXPECT_TRUE(ids.insert(id).second) << "listed twice";
    EXPECT_TRUE(id == kVideoTask || kCattleKinds.count(id));
    EXPECT_TRUE(t.at("rewardType") == "D" || t.at("rewardType") == "E");
    EXPECT_GT(t.at("targetAmount").get<int>(), 0);
    EXPECT_GT(t.at("rawardAmount").get<int>(), 0);
    EXPECT_EQ(t.at("nowAmount").get<int>(), 0);
    EXPECT_FALSE(t.at("taskName").get<std::string>().empty());
    EXPECT_FALSE(t.at("taskDescription").get<std::string>().empty());
  }
  // The cattle tasks may vary, but the video task must be in the list.
  EXPECT_TRUE(ids.count(kVideoTask));
}

// A collection task asking for more of a kind than may be bred in a day cannot be done.
TEST(TaskTable, CollectionTargetsFitTheDailyAllowance) {
  const Json allowance = Section("Land", "AnimalLeft");
  for (const Json& t : Section("task", "taskModels")) {
    const int id = t.at("taskID").get<int>();
    // The video task is not a cattle kind and has no allowance, so looking up its id with at would
    // throw.
    if (id == kVideoTask) continue;
    // Equal is allowed: an allowance of 5 still lets a target of 5 be met in a day.
    EXPECT_LE(t.at("targetAmount").get<int>(), allowance.at(std::to_string(id)).get<int>())
        << "task " << id;
  }
}

// ---- guide tips ----------------------------------------------------------------------------

TEST(GuideTable, EveryStepHasOneTipWithAPlacement) {
  std::map<int, std::string> tips;
  for (const Json& m : Section("GuideMsg", "msgs")) {
    const int step = m.at("msgTipID").get<int>();
    EXPECT_TRUE(tips.emplace(step, m.at("tipDescription").get<std::string>()).second)
        << "step " << step << " listed twice (only the first would show)";
  }
  for (int step = 0; step < kGuideSteps; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    // Stops at a missing step, since tips[step] below would insert an empty text for it and change
    // the final count.
    ASSERT_TRUE(tips.count(step));
    // "text_position": the text may not hold "_" itself, the position is one decimal digit.
    const std::string& tip = tips[step];
    // For a tip such as "Tap here_3", cut is 8 and the position is "3". A leading "_" gives cut 0
    // and fails as an empty text, "_10" at the end fails on length, and "_8" fails because
    // positions run from 0 to 7.
    const std::size_t cut = tip.find('_');
    ASSERT_NE(cut, std::string::npos) << tip;
    EXPECT_GT(cut, 0u) << tip;
    EXPECT_EQ(tip.find('_', cut + 1), std::string::npos) << tip;
    const std::string position = tip.substr(cut + 1);
    ASSERT_EQ(position.size(), 1u) << tip;
    EXPECT_TRUE(position[0] >= '0' && position[0] < '0' + kTipPositions) << tip;
  }
  // Steps 0 to 17 are all present by now, so a larger count means a tip with an id outside that
  // range, which the loop would not notice.
  EXPECT_EQ(tips.size(), static_cast<std::size_t>(kGuideSteps));
}

// ---- sound volumes -------------------------------------------------------------------------

TEST(AudioVolume, EveryClipHasOneVolumeBetween0And1) {
  const std::set<std::string> clips = {"BGM",    "UI_BtnClick", "UI_GameReward", "Reward_Over",
                                       "PaoPao", "GrowUp",      "TurnTable",     "RewardRed"};
  const Json volumes =
      ReadJson(fs::path(IDLEFARM_SOURCE_ASSETS) / "StreamingAssets/Config/AudioVolume.json");
  ASSERT_TRUE(volumes.is_array());
  std::set<std::string> named;
  for (const Json& v : volumes) {
    ExpectShape(v, {{"Name", Kind::Text}, {"Volume", Kind::Number}}, "AudioVolume");
    const std::string name = v.at("Name").get<std::string>();
    SCOPED_TRACE(name);
    EXPECT_TRUE(named.insert(name).second) << "listed twice";
    const double volume = v.at("Volume").get<double>();
    EXPECT_GE(volume, 0.0);
    EXPECT_LE(volume, 1.0);
    // A volume is looked up by clip name: a name without a clip is a typo.
    bool hasClip = false;
    // stem drops the extension, so the clip's file format does not matter; the letters must match
    // exactly, and folders below Audio are not searched.
    for (const auto& entry :
         fs::directory_iterator(fs::path(IDLEFARM_SOURCE_ASSETS) / "Resources/Audio"))
      hasClip = hasClip || entry.path().stem() == name;
    EXPECT_TRUE(hasClip) << "no clip Audio/" << name;
  }
  // Fails for a clip missing from the file as well as for a name outside the list above.
  EXPECT_EQ(named, clips);
}

}  // namespace
