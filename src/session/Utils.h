// The static companion of the game session: currency changes with their events, local and
// server saves of the player record, the server fetch, the day change and the daily task
// maps, and small services (sprite atlas, pointer-over-interface test, delayed calls, local
// images, paths).
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/records/TaskList.h"
#include "net/HttpCallBackArgs.h"
#include "net/Sprite.h"

namespace platform {
class Graphic;
class Texture2D;
}  // namespace platform

namespace game::Fram {

class Utils {
 public:
  // ---- currencies: each sends the redraw event when asked to ----
  // Coupons; also tells the HUD whether the balance can be withdrawn.
  static void ChangeUserRed(int32_t value, bool refreshData = true);
  static void ChangeUserDiamond(int32_t value, bool refreshData = true);
  static void ChangeUserExp(int32_t value, bool refreshData = true);
  // Treasure-bowl progress; it never reaches 20000.
  static void ChangeUserTJHC(float value, bool refreshData = true);

  // ---- saves and fetch ----
  // Asks local storage to save the player record once the guide is over and a land exists.
  static void SaveLocalGameData();
  // Sends the player record to the server in the server game data encoding.
  static void SaveGameData();
  static void PostCallBack(const HttpCallBackArgs& args);
  // Asks the server for the saved player record; the reply sets "DATA_KEY".
  static void GetGameData();
  static void GetCallBackFun(const HttpCallBackArgs& args);
  // The server game data encoding of a player record's JSON, and its inverse (throws
  // platform::crypto::CryptoError for text that does not decode).
  static std::string EncodeGameData(const std::string& json);
  static std::string DecodeGameData(const std::string& text);
  // Set when the server's saved record came back unreadable: the session then never sends
  // its own record over it.
  static inline bool serverDataUnreadable = false;
  // The local save file exists.
  static bool HaveData();
  static bool GuideIsOver();

  // ---- day change ----
  // False when the last daily reset was today; otherwise stamps now and returns true.
  static bool SetLoginTime();
  static void ClearThatDayData();
  static void InitCUserDataTaskList(const TaskList& taskList, bool isThatDay);
  static void RefreshCowsCount();

  // ---- paths ----
  static std::string GetVersionPath();
  static std::string GetPlatformPath();

  // ---- atlas and pictures ----
  // Loads the sprite atlas "Sprite/Sprites" (sprites are drawn by name).
  static void LoadAtlas();
  static bool AtlasLoaded();
  // The sprite name to draw for `name`; empty when no atlas is loaded.
  static std::string GetSprite(const std::string& name);
  static std::string GetTexture(const std::string& name);
  // Fetches the picture at `url` and shows it on `image` (an Image or a RawImage, when it still
  // exists; none: only the callback); the callback gets a sprite over the whole picture. A
  // failed fetch is logged by the network layer and calls nothing.
  static void LoadLocalImage(std::string url, platform::Graphic* image,
                             std::function<void(const Sprite&)> callback);
  // A sprite over the whole texture, registered for drawing (none: an empty sprite).
  static Sprite MakeSprite(std::shared_ptr<platform::Texture2D> texture);
  // Shows the sprite's picture on an Image or a RawImage (an empty sprite clears it).
  static void ShowPicture(platform::Graphic* image, const Sprite& sprite);

  // ---- small services ----
  // Sorts by row[key], ascending (a bubble sort that swaps equal neighbours too).
  static void CompareTo(std::vector<std::map<std::string, float>>& data, const std::string& key);
  // A touch is down over the user interface.
  static bool IsClickPointInUI();
  // Calls `callback(obj)` after twice `delay` seconds, on the main thread.
  static void InvokeDelay(std::function<void(std::any)> callback, std::any obj, float delay);
  // A random integer in [1, 5).
  static int32_t GetRandomNum();
};

}  // namespace game::Fram
