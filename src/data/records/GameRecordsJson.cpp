// JSON glue of the client's own records: the farm, the client and aggregate player records,
// and the level, task and guide tables.

#include "data/records/CUserData.h"
#include "data/records/FarmRecords.h"
#include "data/records/GuideMsgList.h"
#include "data/records/LevelModel.h"
#include "data/records/RecordFieldIo.h"
#include "data/records/TaskList.h"
#include "data/records/UserData.h"

namespace game {

namespace records_detail {

// ReadRecord and WriteRecord find these overloads by argument-dependent lookup on `io`, which is
// why they can follow the header. R is const when writing.
template <class Io, Is<InitAnimalData> R>
void Fields(Io& io, R& r) {
  IDLEFARM_MEMBER(animalID);
  IDLEFARM_MEMBER(growTime);
}

template <class Io, Is<Land> R>
void Fields(Io& io, R& r) {
  IDLEFARM_MEMBER(Id);
  // A read builds a new list and replaces the old one, so addresses of animal records taken before
  // it no longer hold.
  IDLEFARM_MEMBER(animals);
  IDLEFARM_MEMBER(unlockLevel);
  IDLEFARM_MEMBER(ani_max);
}

template <class Io, Is<SAnimalData> R>
void Fields(Io& io, R& r) {
  // Land 3 is stored under the key "3". A null land is left out, while a key that is not a decimal
  // integer fails the whole read.
  IDLEFARM_MEMBER(gLands);
  IDLEFARM_MEMBER(AnimalLeft);
}

// Field names are also the names in saved data: after renaming gSignInDay, an older save would
// read without error but leave the field at 0.
template <class Io, Is<CUserData> R>
void Fields(Io& io, R& r) {
  IDLEFARM_MEMBER(gLands);
  IDLEFARM_MEMBER(gDaySmallRed);
  IDLEFARM_MEMBER(gDaySmallExp);
  IDLEFARM_MEMBER(gDaySmallDiamond);
  IDLEFARM_MEMBER(gSignInDay);
  IDLEFARM_MEMBER(gSignInTime);
  IDLEFARM_MEMBER(todayLogined);
  IDLEFARM_MEMBER(gDailyTaskReceiveArr);
  IDLEFARM_MEMBER(gDailyTaskProgressArr);
  IDLEFARM_MEMBER(gDailyTaskProgressClickArr);
  IDLEFARM_MEMBER(TaskProgress);
  IDLEFARM_MEMBER(gMainTaskProgress);
  IDLEFARM_MEMBER(gDayVideoCount);
  IDLEFARM_MEMBER(AnimalLeft);
  IDLEFARM_MEMBER(LoginTime);
  IDLEFARM_MEMBER(Level_5);
  IDLEFARM_MEMBER(Level_10);
}

template <class Io, Is<UserData> R>
void Fields(Io& io, R& r) {
  IDLEFARM_MEMBER(level);
  IDLEFARM_MEMBER(sUserData);
  IDLEFARM_MEMBER(cUserData);
}

template <class Io, Is<LevelData> R>
void Fields(Io& io, R& r) {
  IDLEFARM_MEMBER(level);
  IDLEFARM_MEMBER(exp);
  IDLEFARM_MEMBER(totalExp);
}

template <class Io, Is<LevelModel> R>
void Fields(Io& io, R& r) {
  // Kept in array order with no sorting here, so the table itself must list the levels ascending.
  IDLEFARM_MEMBER(levelDatas);
}

template <class Io, Is<TaskModel> R>
void Fields(Io& io, R& r) {
  IDLEFARM_MEMBER(taskID);
  IDLEFARM_MEMBER(taskName);
  IDLEFARM_MEMBER(taskDescription);
  IDLEFARM_MEMBER(targetAmount);
  IDLEFARM_MEMBER(rawardAmount);
  IDLEFARM_MEMBER(nowAmount);
  IDLEFARM_MEMBER(taskProgress);
  IDLEFARM_MEMBER(rewardType);
}

template <class Io, Is<TaskList> R>
void Fields(Io& io, R& r) {
  IDLEFARM_MEMBER(taskModels);
}

template <class Io, Is<GuideMsg> R>
void Fields(Io& io, R& r) {
  IDLEFARM_MEMBER(msgTipID);
  IDLEFARM_MEMBER(tipDescription);
}

template <class Io, Is<GuideMsgList> R>
void Fields(Io& io, R& r) {
  // Unlike a null map value, a null array entry is not skipped: it fails the read with a path such
  // as "msgs[2]".
  IDLEFARM_MEMBER(msgs);
}

}  // namespace records_detail

// Nested records need their own line too: Land reads its animals through InitAnimalData's
// FromJson, which is only declared in the header, so dropping that line breaks the link.
IDLEFARM_DEFINE_JSON_RECORD(InitAnimalData)
IDLEFARM_DEFINE_JSON_RECORD(Land)
IDLEFARM_DEFINE_JSON_RECORD(SAnimalData)
IDLEFARM_DEFINE_JSON_RECORD(CUserData)
IDLEFARM_DEFINE_JSON_RECORD(UserData)
IDLEFARM_DEFINE_JSON_RECORD(LevelData)
IDLEFARM_DEFINE_JSON_RECORD(LevelModel)
IDLEFARM_DEFINE_JSON_RECORD(TaskModel)
IDLEFARM_DEFINE_JSON_RECORD(TaskList)
IDLEFARM_DEFINE_JSON_RECORD(GuideMsg)
IDLEFARM_DEFINE_JSON_RECORD(GuideMsgList)

}  // namespace game
