#include "platform/render/RawTextures.h"

#include <map>
#include <mutex>

namespace platform::render {
namespace {

struct Entry {
  std::shared_ptr<const Texture2D> texture;
  uint64_t version = 1;
};
struct Registry {
  std::mutex mutex;
  std::map<uint64_t, Entry> entries;
  uint64_t next = 1;
};
// Never destroyed: pictures held by other statics (a manager's map) are released while the
// process exits, after a registry of static duration could already be gone.
Registry& R() {
  static Registry* r = new Registry;
  return *r;
}

}  // namespace

uint64_t RawTextures::Register(std::shared_ptr<const Texture2D> texture) {
  auto& r = R();
  std::lock_guard lock(r.mutex);
  uint64_t h = r.next++;
  r.entries[h] = {std::move(texture), 1};
  return h;
}

void RawTextures::Release(uint64_t handle) {
  auto& r = R();
  std::lock_guard lock(r.mutex);
  r.entries.erase(handle);
}

void RawTextures::Changed(uint64_t handle) {
  auto& r = R();
  std::lock_guard lock(r.mutex);
  if (auto it = r.entries.find(handle); it != r.entries.end()) ++it->second.version;
}

std::shared_ptr<const Texture2D> RawTextures::Get(uint64_t handle, uint64_t* version) {
  auto& r = R();
  std::lock_guard lock(r.mutex);
  auto it = r.entries.find(handle);
  if (it == r.entries.end()) return nullptr;
  if (version) *version = it->second.version;
  return it->second.texture;
}

RuntimePicture RawTextures::Picture(std::shared_ptr<const Texture2D> texture) {
  if (!texture) return {};
  RuntimePicture picture;
  picture.size = {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  picture.handle = Register(std::move(texture));
  struct Registration {
    uint64_t handle;
    ~Registration() { RawTextures::Release(handle); }
  };
  // Made in place: a temporary Registration would release the handle as it went.
  picture.keep = std::shared_ptr<const Registration>(new Registration{picture.handle});
  return picture;
}

}  // namespace platform::render
