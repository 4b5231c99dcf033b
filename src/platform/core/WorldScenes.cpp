// World: scene loading by name, in the background, and by build index.

#include "platform/core/JsonFile.h"
#include "platform/core/JsonReader.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"

namespace platform {
namespace {

std::string SceneFile(const std::string& contentDir, const std::string& name) {
  return contentDir + "/scenes/" + name + ".json";
}

/// Reads and parses a scene file; a discarded value means it could not be read or parsed.
/// Scene files are large and each is built once per visit, so they are not kept.
nlohmann::json ReadSceneFile(const std::string& file) {
  return JsonFile::Parse(file).value_or(nlohmann::json(nlohmann::json::value_t::discarded));
}

}  // namespace

bool World::LoadScene(std::string_view name) {
  if (buildTable_.IndexOf(name) < 0) {
    Log::Error("Scene '", name, "' couldn't be loaded because it is not in the build table");
    return false;
  }
  pendingLoads_.push_back({std::string(name), nullptr});
  return true;
}

std::shared_ptr<SceneLoad> World::LoadSceneAsync(std::string_view name) {
  if (buildTable_.IndexOf(name) < 0) {
    Log::Error("Scene '", name, "' couldn't be loaded because it is not in the build table");
    return nullptr;
  }
  auto load = std::make_shared<SceneLoad>();
  load->scene_ = std::string(name);
  load->file = SceneFile(contentDir_, load->scene_);
  load->parsed =
      std::async(std::launch::async, [file = load->file] { return ReadSceneFile(file); });
  pendingLoads_.push_back({load->scene_, load});
  return load;
}

void World::ReloadActiveScene() {
  std::string name = buildTable_.NameAt(active_->buildIndex());
  if (name.empty()) {
    Log::Error("The active scene '", active_->name(), "' has no build index to reload");
    return;
  }
  LoadScene(name);
}

void World::FinishSceneLoads() {
  // Loads requested while these run (from OnCreate of the new scene, say) wait a frame.
  std::vector<PendingLoad> loads;
  loads.swap(pendingLoads_);
  std::vector<PendingLoad> later;
  for (PendingLoad& load : loads) {
    if (!load.async) {
      std::string file = SceneFile(contentDir_, load.scene);
      nlohmann::json doc = ReadSceneFile(file);
      ActivateScene(load.scene, doc, file);
      JsonReader::Discard(doc);
      continue;
    }
    SceneLoad& a = *load.async;
    if (a.progress() < 0.9f) {
      // Parsing ends on the worker; the handle shows 0.9 for a frame before activation.
      if (waitForBackgroundLoads_) a.parsed.wait();
      if (a.parsed.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        a.progress_ = 0.9f;
      }
      later.push_back(std::move(load));
      continue;
    }
    nlohmann::json doc = a.parsed.get();
    bool ok = ActivateScene(a.scene_, doc, a.file);
    JsonReader::Discard(doc);
    a.done_ = true;
    a.failed_ = !ok;
    if (ok) a.progress_ = 1.0f;
  }
  for (auto& l : later) pendingLoads_.push_back(std::move(l));
}

bool World::ActivateScene(const std::string& name, const nlohmann::json& doc,
                          const std::string& file) {
  if (doc.is_discarded()) {
    Log::Error("Scene file ", file, " could not be read or is not valid JSON; scene '", name,
               "' not loaded");
    return false;
  }
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
    Log::Error("Scene file ", file, ": expected {\"objects\": [...]}; scene '", name,
               "' not loaded");
    return false;
  }
  SceneLoader loader(*this, file);
  std::vector<std::unique_ptr<GameObject>> built;
  if (!loader.Build(doc["objects"], built)) return false;

  DestroyScene(*active_);
  active_ = std::make_unique<Scene>(name, buildTable_.IndexOf(name));
  ++scenesActivated_;
  for (auto& o : built) active_->Adopt(std::move(o));
  std::vector<Handle> roots;
  for (GameObject* root : loader.roots()) {
    Attach(*root, *active_);
    roots.push_back(root->handle());
  }
  for (Handle h : roots) {
    if (auto* root = static_cast<GameObject*>(Object::Resolve(h))) Activate(*root);
  }
  return true;
}

}  // namespace platform
