/*
 * Adds commands that open and close views and report what images, web pages and daily tasks hold
 * at the moment. Opening and closing go through the view manager, then run two frames through the
 * driver and answer with the state reached. The reporting commands find a node by name or read the
 * global user data, and run no frames. Wrong usage and missing nodes are thrown as DriverError,
 * which the driver turns into an error answer.
 */
#include "app/FeatureCommands.h"

#include "app/Nodes.h"
#include "features/TaskManager.h"
#include "platform/engine/Resources.h"
#include "platform/image/Texture2D.h"
#include "platform/render/RawTextures.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/WebView.h"
#include "state/Global.h"
#include "ui/UILayer.h"
#include "ui/UIManager.h"
#include "ui/ViewTable.h"

namespace app {

namespace {

// What an image node draws: a run-time picture still registered, an atlas sprite the atlas
// knows, or a texture resource that loads — anything else is a blank box.
struct DrawnPicture {
  bool hasImage = false;
  std::string name;
  bool runTime = false;
  bool drawn = false;
};

// Tells a node without an image component (hasImage stays false) from one whose image has nothing
// to show (drawn stays false). An Image is looked for first, so a RawImage on the same node would
// not be reported.
DrawnPicture PictureOf(const platform::GameObject& node) {
  DrawnPicture out;
  // Having a handle isn't enough: the texture behind it may have been removed from the registry,
  // and the node then counts as not drawn.
  auto registered = [](const platform::RuntimePicture& p) {
    return p && platform::render::RawTextures::Get(p.handle) != nullptr;
  };
  if (auto* image = node.GetComponent<platform::Image>()) {
    out.hasImage = true;
    out.name = image->sprite();
    // A run-time picture decides alone whether something is drawn. The sprite name is still
    // reported beside it, but isn't looked up then.
    out.runTime = static_cast<bool>(image->picture());
    // Only needed as the output argument; what counts is whether SpriteSize finds the sprite.
    platform::Vector2 size;
    out.drawn = out.runTime ? registered(image->picture())
                            : platform::Image::SpriteSize(image->sprite(), size);
  } else if (auto* raw = node.GetComponent<platform::RawImage>()) {
    out.hasImage = true;
    out.name = raw->texture();
    out.runTime = static_cast<bool>(raw->picture());
    // The empty name is ruled out first, so the resource loader is never asked for it. For any
    // other name the check really loads the texture.
    out.drawn = out.runTime ? registered(raw->picture())
                            : !raw->texture().empty() &&
                                  platform::Resources::Load<platform::Texture2D>(raw->texture());
  }
  return out;
}

// Only the paths of the view table open: a typed path never names an arbitrary resource.
const std::string& KnownPath(const Driver::Args& args) {
  // The result refers into `args`, so it is valid only as long as the handler's arguments are.
  if (args.size() != 1) throw DriverError("usage: open VIEW_PATH");
  if (!game::UILayerConfig::Layers().count(args[0]))
    throw DriverError("unknown view path: " + args[0]);
  return args[0];
}
}  // namespace

void AddFeatureCommands(Driver& driver) {
  // The handler keeps a reference to the driver in order to run frames, so it must not be called
  // once the driver is gone.
  driver.Add("open", "open VIEW_PATH — opens a view through the view manager",
             [&driver](const Driver::Args& args, nlohmann::ordered_json& out) {
               const std::string& path = KnownPath(args);
               game::UIManager::Inst()->ShowView(path);
               // Gives the view manager two frames to act on the request, so "shown" tells what
               // came of it and not merely that it was made.
               driver.Step(2);
               out["shown"] = game::UIManager::Inst()->IsShow(path);
             });
  // A known view that isn't open is no error here: the request goes to the view manager all the
  // same and the answer gives the resulting state.
  driver.Add("close", "close VIEW_PATH — hides a view",
             [&driver](const Driver::Args& args, nlohmann::ordered_json& out) {
               const std::string& path = KnownPath(args);
               game::UIManager::Inst()->HideView(path);
               driver.Step(2);
               out["shown"] = game::UIManager::Inst()->IsShow(path);
             });
  driver.Add("sprite",
             "sprite NODE — a node's picture: its sprite or texture name, whether a run-time "
             "picture shows, whether a real picture is drawn, whether the node is on, and "
             "whether its button is on",
             [](const Driver::Args& args, nlohmann::ordered_json& out) {
               if (args.size() != 1) throw DriverError("usage: sprite NODE");
               platform::GameObject* node = FindNode(args[0]);
               if (!node) throw DriverError("no node " + args[0]);
               const DrawnPicture picture = PictureOf(*node);
               // Refused, because answering drawn: false would look like an image that failed to
               // load.
               if (!picture.hasImage) throw DriverError(args[0] + " has no image");
               out["sprite"] = picture.name;
               out["picture"] = picture.runTime;
               out["drawn"] = picture.drawn;
               out["shown"] = node->activeInHierarchy();
               // "interactable" appears only for nodes that carry a Button, so its absence means
               // there is no button, not that it is off.
               if (auto* button = node->GetComponent<platform::Button>())
                 out["interactable"] = button->interactable();
             });
  driver.Add("web", "web NODE — the node's web page: address, load state, error, scroll",
             [](const Driver::Args& args, nlohmann::ordered_json& out) {
               if (args.size() != 1) throw DriverError("usage: web NODE");
               platform::GameObject* node = FindNode(args[0]);
               if (!node) throw DriverError("no node " + args[0]);
               auto* web = node->GetComponent<platform::WebView>();
               if (!web) throw DriverError(args[0] + " has no web view");
               // Indexed by the numeric value of the web view's state, so the order must match
               // that enum, and a state added there needs a name here too.
               static constexpr const char* kStates[] = {"idle", "loading", "loaded", "failed"};
               out["url"] = web->url();
               out["state"] = kStates[static_cast<int>(web->state())];
               out["visible"] = web->visible();
               out["error"] = web->errorText();
               out["scrollY"] = web->scrollY();
               out["contentHeight"] = web->contentHeight();
             });
  driver.Add(
      "tasks", "tasks — the daily tasks: counts, claims, progress and chests",
      [](const Driver::Args&, nlohmann::ordered_json& out) {
        auto* g = game::Global::Inst();
        const auto& c = g->userData.cUserData;
        nlohmann::ordered_json tasks = nlohmann::ordered_json::array();
        // Before the task list exists "tasks" is an empty array; the progress and the chests come
        // from the user data and are reported either way.
        if (g->taskList)
          for (const auto& t : g->taskList->taskModels) {
            // A task counts as claimed only if it has an entry and that entry is 1; a missing
            // entry or another value means unclaimed. find keeps the query from adding entries to
            // the user's data.
            auto claimed = c.gDailyTaskReceiveArr.find(t.taskID);
            tasks.push_back(
                {{"taskID", t.taskID},
                 {"nowAmount", t.nowAmount},
                 {"targetAmount", t.targetAmount},
                 {"claimed", claimed != c.gDailyTaskReceiveArr.end() && claimed->second == 1},
                 {"live", game::TaskManager::Inst()->Find(std::to_string(t.taskID)) != nullptr}});
          }
        out["tasks"] = tasks;
        out["TaskProgress"] = c.TaskProgress;
        nlohmann::ordered_json chests = nlohmann::ordered_json::object();
        // JSON member names must be strings, so the fractional mark becomes a whole percentage:
        // 0.6 turns into "60". The added half rounds, since a product such as 28.9999 would
        // otherwise be cut to 28.
        for (const auto& [mark, flag] : c.gDailyTaskProgressClickArr)
          chests[std::to_string(static_cast<int>(mark * 100 + 0.5f))] = flag;
        out["chests"] = chests;
      });
}

}  // namespace app
