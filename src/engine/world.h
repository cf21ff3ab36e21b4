#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/audio.h"
#include "engine/change_log.h"
#include "engine/node.h"
#include "engine/physics.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/scheduler.h"
#include "engine/tween.h"
#include "engine/wall_clock.h"

namespace engine {

class PrefsStore;

struct WorldOptions {
  std::string assetsRoot;
  uint64_t seed = 1;
  int screenWidth = 1920;
  int screenHeight = 1080;
};

using SceneBuilder = std::function<std::unique_ptr<Node>(World&)>;
using TapHandler = std::function<void(const std::vector<Node*>& hits)>;

// One running game: the persistent root and the current scene's root, the frame clock, tweens,
// delayed calls and frame routines, the per-type singleton registry, and the services every part
// of the game reaches through it (random streams, wall clock, resources, preferences, audio).
// Only one World exists at a time; World::Current() is it.
class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  static World* Current();

  // One frame: per-frame updates, tweens, delayed calls and routines, end-of-frame callbacks,
  // then deletion of the nodes destroyed during the frame.
  void Step(float dt);
  float DeltaTime() const { return dt_; }
  double Time() const { return time_; }
  uint64_t Frame() const { return frame_; }

  Node& PersistentRoot() { return *persistentRoot_; }
  Node* SceneRoot() { return sceneRoot_.get(); }
  const std::string& SceneName() const { return sceneName_; }
  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool HasScene(const std::string& name) const { return scenes_.count(name) > 0; }
  // Replaces the current scene at the start of the next frame's routine phase.
  bool LoadScene(const std::string& name);
  bool IsSceneLoading() const { return !pendingScene_.empty(); }
  // Builds the scene at once (tests and start-up).
  bool LoadSceneNow(const std::string& name);

  TweenRunner& Tweens() { return tweens_; }
  Scheduler& GetScheduler() { return scheduler_; }
  void StartRoutine(Node* owner, Routine routine, bool endless = false) {
    scheduler_.StartRoutine(owner, std::move(routine), endless);
  }
  void AtEndOfFrame(Node* owner, std::function<void()> fn) { scheduler_.AtEndOfFrame(owner, std::move(fn)); }
  // Something besides tweens and routines that keeps the game from settling (a loading bar, busy
  // times); registered by its owner and dropped with it.
  void AddActivity(Node* owner, std::function<bool()> busy);
  bool HasPendingWork() const;
  // For a window that draws only when something moves: whether the next frame should follow at
  // once (anything animating but decoration, endless loops included, or a busy activity), whether
  // decoration moves (tweens marked so, decoration updaters), and else how long until the next
  // timed event (infinity: none). Ticking updaters keep the world ticking at kUpdateTickInterval
  // when nothing else moves; what must move smoothly uses tweens or an activity.
  static constexpr double kUpdateTickInterval = 0.1;
  bool NeedsFrames() const;
  bool HasDecoration() const;
  bool HasActiveUpdaters(UpdateKind kind) const;
  double SecondsUntilNextEvent() const;

  // What changed on screen since the renderer last drew the changes.
  ChangeLog& Changes() { return changes_; }
  // A change made outside the world's frames (the window handling input, a view refreshed by
  // hand): the next frame of changes checks everything.
  void MarkAllChanged() { changes_.All(); }
  // Called by nodes when the tree changed: a node added, removed, moved, turned on or off, destroyed.
  void OnTreeChanged() {
    ++treeChanges_;
    changes_.All();
  }

  Random& PlayRandom() { return play_; }
  Random& LookRandom() { return look_; }
  uint64_t Seed() const { return seed_; }
  // The play stream restarts at every level start from the run's seed and the count of starts.
  void ReseedPlay(uint64_t levelStarts);

  WallClock& Clock() { return clock_; }
  Resources& GetResources() { return resources_; }
  PrefsStore* Prefs() { return prefs_; }
  void SetPrefs(PrefsStore* prefs) { prefs_ = prefs; }
  Audio& GetAudio() { return *audio_; }
  void SetAudio(std::unique_ptr<Audio> audio);

  // Screen and camera: an orthographic camera of half-height 5.4 at the origin.
  static constexpr float kCameraHalfHeight = 5.4f;
  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }
  // A change of size lays the screen out again (see AddLayout).
  void SetScreenSize(int width, int height);
  // `layout` places what `owner` shows for the screen as it is: it runs at once and again after
  // every change of the screen's size or of anything else Relayout is called for (a mirrored
  // layout), until the owner is destroyed.
  void AddLayout(Node* owner, std::function<void()> layout);
  void Relayout();
  float CameraHalfWidth() const;
  // How much a layout made for 16:9 shrinks to fit the screen's width: 1 on 16:9 and wider
  // screens, below 1 on narrower ones.
  float NarrowScreenScale() const;
  Vec2 ScreenToWorld(Vec2 pixel) const;  // pixel origin at the top left
  Vec2 WorldToScreen(Vec3 world) const;

  // Input: every hit under a world point, front to back, then the tap handlers.
  std::vector<Node*> RayCast(Vec2 point) const;
  std::vector<Node*> OverlapBox(const OrientedBox& box) const;
  void Tap(Vec2 worldPoint);
  void AddTapHandler(Node* owner, TapHandler handler);
  // Keys pressed since the previous frame (letters as lower-case ASCII); the window loop feeds
  // them between frames and they are forgotten when the frame ends.
  void PressKey(int key) {
    NoteInput();
    keysDown_.push_back(key);
    changes_.All();
  }
  bool GetKeyDown(int key) const;
  // The player did something (a tap, a press, a key; in a window also the pointer over it):
  // decoration that rests after a while moves again (Tween::SetRestAfter).
  void NoteInput() { lastInput_ = time_; }
  void SetButtonClickHook(std::function<void(Node& button)> hook) { clickHook_ = std::move(hook); }
  const std::function<void(Node&)>& ButtonClickHook() const { return clickHook_; }

  // Addresses open in the platform's browser through the opener the window sets; without one
  // (headless, tests) they are only logged. False when the address could not be opened.
  void SetUrlOpener(std::function<bool(const std::string& url)> opener) { urlOpener_ = std::move(opener); }
  bool OpenUrl(const std::string& url);
  // The game asks to end: the window closes and the headless driver reads no more commands.
  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  // Per-type singletons.
  Node* FindSingleton(std::type_index type) const;
  bool RegisterSingleton(std::type_index type, Node* node);  // false when another one is registered
  bool MarkInitialized(std::type_index type);                // false when it already was

  // Interfaces that a higher layer implements for a lower one, by interface type; an entry is
  // dropped with the node that provided it. Reached through engine::Service<I>() (services.h).
  void* FindService(std::type_index type) const;
  void ProvideService(std::type_index type, void* implementation, Node* owner);

  // Called by nodes.
  void OnAttached(Node& subtreeRoot);
  void OnNodeDeleted(Node* node);
  void ScheduleDestroy(Node* node);
  void RegisterUpdate(Node* node);
  void UnregisterUpdate(Node* node);

 private:
  void RunStarts();
  void RunUpdates(float dt);
  void DestroyPending();
  void SwitchScene();
  void DestroyTree(std::unique_ptr<Node>& root);
  void CollectColliders(Node& node, std::vector<Node*>& out) const;

  WorldOptions options_;
  uint64_t seed_;
  float dt_ = 0;
  double time_ = 0;
  double lastInput_ = 0;
  uint64_t frame_ = 0;
  TweenRunner tweens_;
  Scheduler scheduler_;
  ChangeLog changes_;
  Random play_, look_;
  WallClock clock_;
  Resources resources_;
  PrefsStore* prefs_ = nullptr;
  std::unique_ptr<Audio> audio_;
  int screenWidth_, screenHeight_;

  std::unique_ptr<Node> persistentRoot_;
  std::unique_ptr<Node> sceneRoot_;
  std::string sceneName_;
  std::string pendingScene_;
  std::map<std::string, SceneBuilder> scenes_;

  std::vector<Node*> updaters_;
  std::vector<Node*> pendingStart_;
  uint64_t treeChanges_ = 0, startsLookedAt_ = ~uint64_t{0};
  std::vector<Node*> pendingDestroy_;
  struct Activity {
    Node* owner;
    std::function<bool()> busy;
  };
  std::vector<Activity> activities_;
  struct Handler {
    Node* owner;
    TapHandler fn;
  };
  std::vector<Handler> tapHandlers_;
  struct Layout {
    Node* owner;
    std::function<void()> fn;
  };
  std::vector<Layout> layouts_;
  std::function<void(Node&)> clickHook_;
  std::function<bool(const std::string&)> urlOpener_;
  bool quitRequested_ = false;
  std::vector<int> keysDown_;
  std::unordered_map<std::type_index, Node*> singletons_;
  std::unordered_map<std::type_index, bool> initialized_;
  struct Provided {
    void* implementation;
    Node* owner;
  };
  std::unordered_map<std::type_index, Provided> services_;
  bool tearingDown_ = false;
};

}  // namespace engine
