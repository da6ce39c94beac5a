// The identifiers of the event bus. The values are fixed: they are what the senders and the
// listeners agree on.
#pragma once

#include <cstdint>

namespace game {

enum class EventMsgID : int32_t {
  EVENT_GAME_PAUSE = 0,
  EVENT_GAME_CONTINUE = 1,
  UPDATE_LOADING_SCENE = 2,  // [progress, float 0-1]
  EVENT_GAME_TIP = 3,
  EVENT_UPDATE_GAME = 4,  // [download address, message text, download-complete callback, path]
  EVENT_AP = 5,           // [the advertising-id service object]
  EVENT_ILLEGALUSER = 6,  // [status, pop-up content]
  // Same value as EVENT_ILLEGALUSER: a send under either name reaches the listeners of both.
  EVENT_LoginOut = EVENT_ILLEGALUSER,
  EVENT_Tips = 7,      // [pop-up content map]
  EVENT_TongYong = 8,  // [status, pop-up content]

  EVENT_GUIDE_FRESHTIPMSG = 50,   // [tip text]
  EVENT_GUIDE_FRESHTIPTEXT = 51,  // [int]

  EVENT_GAME_REFREUSERDATA = 100,  // []
  EVENT_GAME_GET_REWARD = 101,     // [amount or reward data, RewardType]
  EVENT_GAME_LEVELRAWARD = 102,
  EVENT_GAME_TAKEMONEYREFRESH = 103,
  EVENT_GAME_GETUSERICON = 104,        // [head image, nickname]
  EVENT_GAME_InitShareImg = 105,       // [head image, QR image, nickname]
  EVENT_GAME_REFRETASKPROGRESS = 106,  // [overall task progress, float]
  EVENT_GAME_REFRETASK = 107,          // [overall task progress, float]
  EVENT_GAME_RECORD = 108,
  EVENT_GAME_REFREUSER = 109,  // []
  EVENT_GAME_LOGINBTN = 110,   // [bool]
  EVENT_GAME_PERSONALRECORDING = 111,
  EVENT_GAME_ADD_REDREWARD = 112,        // [sEventType, the clicked scene object]
  EVENT_GAME_REFRETASKDATA = 113,        // [task id: animal id as int, or the text "20000"]
  EVENT_GAME_INVITEREWARD = 114,         // [number of invited users, int]
  EVENT_GAME_CHIPTURNTABLE = 115,        // [reward data]
  EVENT_GAME_GET_CHIPREWARD = 116,       // [reward data]
  EVENT_GAME_GET_PROMPTHIPREWARD = 117,  // [refresh data]
  EVENT_GAME_GET_red = 118,              // [bool]
  EVENT_PA_USER = 119,                   // [message text, confirm callback]

  EVENT_GAME_CLICKANIMAL = 200,          // [the clicked animal's transform]
  EVENT_GAME_SHOWCLICKANIMALNIEW = 201,  // [the animal]
  EVENT_GAME_CLICKCattleFactory = 202,   // [the clicked factory object]
  EVENT_GAME_SETACTIVEGETBTN = 203,      // [bool]
  EVENT_GAME_CLICK_SMALLANIMAL = 204,    // []
  EVENT_GAME_CLICK_CRAB = 205,           // []
  EVENT_GAME_SHOWACCELERATE = 206,       // [a transform]
  EVENT_GAME_ChangePosFly = 207,         // [collect type]
};

}  // namespace game
