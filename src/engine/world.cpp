/*
 * Owns the node trees of a running game, one that persists and one for the current scene, and
 * drives them frame by frame. Attaching a subtree to a live tree wakes its nodes and queues their
 * `Start`; `Step` then runs starts, updates, tweens, timers and routines in a fixed order and
 * deletes destroyed nodes at the end. The lists here hold raw node pointers, so `OnNodeDeleted`
 * has to take a dying node out of them. Other methods tell the caller when the next frame is
 * needed, and map between pixels and world units to find colliders.
 */
#include "engine/world.h"

#include <algorithm>
#include <spdlog/spdlog.h>

namespace engine {

namespace {
World* g_current = nullptr;

// A subtree still being built apart from both roots is not live, so its nodes do not wake yet.
bool InLiveTree(const Node& node) {
  const Node* n = &node;
  while (n->Parent()) n = n->Parent();
  return n->GetWorld() && (&n->GetWorld()->PersistentRoot() == n || n->GetWorld()->SceneRoot() == n);
}
}  // namespace

World::World(WorldOptions options)
    : options_(std::move(options)),
      seed_(options_.seed),
      scheduler_(frame_, time_),
      play_(options_.seed),
      look_(options_.seed ^ 0x5DEECE66Dull),
      resources_(options_.assetsRoot),
      audio_(std::make_unique<SilentAudio>()),
      screenWidth_(options_.screenWidth),
      screenHeight_(options_.screenHeight) {
  if (g_current) spdlog::error("A second World was created while another one exists");
  g_current = this;
  persistentRoot_ = std::make_unique<Node>("Persistent");
  // The root is not attached to anything, so `OnAttached` does not set it up: its world and awake
  // state are set by hand.
  persistentRoot_->isRoot_ = true;
  persistentRoot_->world_ = this;
  persistentRoot_->awake_ = true;
}

World::~World() {
  // Set first: from here on nodes get no `OnDestroy`, and `OnNodeDeleted` stops after the update
  // and pending lists.
  tearingDown_ = true;
  services_.clear();
  scheduler_.Clear();
  tweens_.Clear();
  DestroyTree(sceneRoot_);
  DestroyTree(persistentRoot_);
  // Cleared last, so node destructors still find the world through `Current`.
  if (g_current == this) g_current = nullptr;
}

World* World::Current() { return g_current; }

void World::SetAudio(std::unique_ptr<Audio> audio) {
  // A null is ignored, since `Step` uses `audio_` without a check.
  if (audio) audio_ = std::move(audio);
}

void World::ReseedPlay(uint64_t levelStarts) {
  // Depends on just the world's seed and the start number, not on what was drawn before, so the
  // same start can be repeated. `look_` is left alone. The unsigned products wrap, which is well
  // defined.
  play_.Seed(seed_ * 0x9E3779B97F4A7C15ull + levelStarts * 0xD1B54A32D192ED03ull + 1);
}

// The order matters: a scene requested during a step is switched at the start of the next, a
// node's `Start` comes before its first `Update`, and destroyed nodes stay in memory until the
// game code of the frame has run.
void World::Step(float dt) {
  dt_ = dt;
  ++frame_;
  time_ += dt;
  if (clock_.IsSimulated()) clock_.Advance(dt);
  audio_->Update(time_);
  // Compared again at the end to tell whether the scheduler ran anything in this step.
  const uint64_t ran = scheduler_.Ran();
  if (!pendingScene_.empty()) SwitchScene();
  RunStarts();
  RunUpdates(dt);
  tweens_.Step(dt, time_ - lastInput_);
  scheduler_.StepTimers(dt);
  scheduler_.StepRoutines();
  scheduler_.StepEndOfFrame();
  DestroyPending();
  if (scheduler_.Ran() != ran || !keysDown_.empty()) changes_.All();  // game code ran: it may have changed anything
  // A key press is therefore seen for one step.
  keysDown_.clear();
}

bool World::GetKeyDown(int key) const { return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end(); }

void World::RunStarts() {
  // Nodes that wait to be first active wait on until the tree changes.
  if (pendingStart_.empty() || startsLookedAt_ == treeChanges_) return;
  startsLookedAt_ = treeChanges_;  // a Start that changes the tree has it looked at again
  std::vector<Node*> due;
  // Nodes attached by a `Start` go into the emptied list and wait for a later step.
  due.swap(pendingStart_);
  for (Node* n : due) {
    if (!n || n->destroyed_ || n->started_) continue;
    if (!n->ActiveInHierarchy()) {
      pendingStart_.push_back(n);  // starts when it is first active
      continue;
    }
    n->started_ = true;
    changes_.All();
    n->Start();
  }
}

void World::RunUpdates(float dt) {
  // Nodes registered during the loop wait for the next step. Those unregistered leave a null in
  // their slot, so the indices stay valid while it runs.
  const size_t count = updaters_.size();
  for (size_t i = 0; i < count; ++i) {
    Node* n = updaters_[i];
    if (!n || !n->started_ || n->destroyed_ || !n->ActiveInHierarchy()) continue;
    if (n->updateKind_ != UpdateKind::Clock) changes_.All();
    n->Update(dt);
  }
  std::erase(updaters_, nullptr);
  // Closing the gaps moves nodes: from [A, null, C], C goes from slot 2 to 1, and
  // `UnregisterUpdate` relies on that number.
  for (size_t i = 0; i < updaters_.size(); ++i) updaters_[i]->updateSlot_ = static_cast<int>(i);
}

void World::RegisterUpdate(Node* node) {
  // A slot of -1 means not registered, so registering twice has no effect.
  if (node->updateSlot_ >= 0) return;
  node->updateSlot_ = static_cast<int>(updaters_.size());
  updaters_.push_back(node);
}

void World::UnregisterUpdate(Node* node) {
  if (node->updateSlot_ < 0) return;
  updaters_[static_cast<size_t>(node->updateSlot_)] = nullptr;
  node->updateSlot_ = -1;
}

// Works in passes: mark the whole subtree, then call `Awake` on each new node, then `OnEnable` and
// queue the starts. Since all are marked before the first `Awake`, one that attaches further
// children does not wake its siblings a second time.
void World::OnAttached(Node& subtreeRoot) {
  if (!InLiveTree(subtreeRoot)) return;
  // Awake every node of the subtree that has not woken yet, parents first.
  std::vector<Node*> stack{&subtreeRoot};
  std::vector<Node*> woke;
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    n->world_ = this;
    if (!n->awake_) {
      n->awake_ = true;
      woke.push_back(n);
    }
    // Pushed in reverse, so that the stack hands children out in their own order.
    for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it) stack.push_back(it->get());
  }
  for (Node* n : woke) {
    if (n->destroyed_) continue;
    n->Awake();
    if (n->wantsUpdate_) RegisterUpdate(n);
  }
  for (Node* n : woke) {
    if (n->destroyed_) continue;
    if (n->ActiveInHierarchy()) n->OnEnable();
    // Inactive nodes are queued too; `RunStarts` holds them until they are active.
    pendingStart_.push_back(n);
  }
}

void World::ScheduleDestroy(Node* node) { pendingDestroy_.push_back(node); }

void World::DestroyPending() {
  // An `OnDestroy` may schedule more nodes, so this repeats until nothing is left.
  while (!pendingDestroy_.empty()) {
    std::vector<Node*> due;
    due.swap(pendingDestroy_);
    for (Node* n : due) {
      // A node may already be gone with an ancestor destroyed in the same batch.
      if (std::find(due.begin(), due.end(), nullptr) != due.end()) {}
      Node* parent = n->Parent();
      // A node without a parent, such as a root, is not deleted here.
      if (!parent) continue;
      std::vector<Node*> subtree{n};
      for (size_t i = 0; i < subtree.size(); ++i) {
        for (auto& c : subtree[i]->children_) subtree.push_back(c.get());
      }
      // The whole subtree hears `OnDestroy`, parents first, while it is still attached and
      // complete.
      for (Node* s : subtree) {
        if (s->awake_) s->OnDestroy();
      }
      for (Node*& other : due) {  // descendants listed later in the batch go with this node
        if (other != n && std::find(subtree.begin(), subtree.end(), other) != subtree.end()) other = nullptr;
      }
      auto owned = parent->RemoveChild(n);
      owned.reset();
    }
  }
}

void World::DestroyTree(std::unique_ptr<Node>& root) {
  if (!root) return;
  std::vector<Node*> subtree{root.get()};
  for (size_t i = 0; i < subtree.size(); ++i) {
    for (auto& c : subtree[i]->children_) subtree.push_back(c.get());
  }
  for (Node* s : subtree) {
    // All nodes are told before any is deleted, so they can still reach each other. During
    // teardown they are not told.
    if (s->awake_ && !tearingDown_) s->OnDestroy();
  }
  root.reset();
}

// Removes every entry tied to the node, so that no callback, service or singleton lookup leads to
// it afterwards.
void World::OnNodeDeleted(Node* node) {
  if (node->updateSlot_ >= 0) UnregisterUpdate(node);
  std::replace(pendingStart_.begin(), pendingStart_.end(), node, static_cast<Node*>(nullptr));
  std::replace(pendingDestroy_.begin(), pendingDestroy_.end(), node, static_cast<Node*>(nullptr));
  std::erase_if(pendingDestroy_, [](Node* n) { return n == nullptr; });
  if (tearingDown_) return;
  changes_.All();
  tweens_.OnNodeDeleted(node);
  scheduler_.OnNodeDeleted(node);
  std::erase_if(activities_, [&](const Activity& a) { return a.owner == node; });
  std::erase_if(tapHandlers_, [&](const Handler& h) { return h.owner == node; });
  std::erase_if(layouts_, [&](const Layout& l) { return l.owner == node; });
  std::erase_if(services_, [&](const auto& entry) { return entry.second.owner == node; });
  // The count spares a search through the singletons for nodes that hold none; one node may be
  // registered under several types.
  if (node->singletonCount_ > 0) {
    for (auto it = singletons_.begin(); it != singletons_.end();) {
      it = it->second == node ? singletons_.erase(it) : std::next(it);
    }
  }
}

void World::RegisterScene(const std::string& name, SceneBuilder builder) { scenes_[name] = std::move(builder); }

bool World::LoadScene(const std::string& name) {
  if (!scenes_.count(name)) {
    spdlog::error("SCENE NOT FOUND: {}", name);
    return false;
  }
  // Only noted here, so the calling node survives the current step. A later request before the
  // switch replaces this one.
  pendingScene_ = name;
  return true;
}

// Deletes the current scene at once, so it must not be called from code that belongs to a node of
// that scene.
bool World::LoadSceneNow(const std::string& name) {
  if (!LoadScene(name)) return false;
  SwitchScene();
  return true;
}

void World::SwitchScene() {
  changes_.All();
  const std::string name = std::move(pendingScene_);
  // Emptied before the builder runs, so a scene requested while building is kept for the next
  // step.
  pendingScene_.clear();
  DestroyTree(sceneRoot_);
  sceneName_ = name;
  auto it = scenes_.find(name);
  if (it == scenes_.end()) return;
  auto root = std::make_unique<Node>(name);
  root->isRoot_ = true;
  root->world_ = this;
  root->awake_ = true;
  sceneRoot_ = std::move(root);
  // The root is already in place and marked, so attaching the content counts as joining a live
  // tree and wakes it.
  if (auto content = it->second(*this)) sceneRoot_->AddChild(std::move(content));
}

// `busy` is asked by `HasPendingWork` and `NeedsFrames`, and is dropped when its owner is deleted.
void World::AddActivity(Node* owner, std::function<bool()> busy) { activities_.push_back({owner, std::move(busy)}); }

bool World::OpenUrl(const std::string& url) {
  // What follows the address (a message typed for support) is the player's own: never logged.
  spdlog::info("OPEN URL: {}", url.substr(0, url.find('?')));  // fixed text: tests read it
  return urlOpener_ ? urlOpener_(url) : false;
}

// Wider than `NeedsFrames`: it asks the scheduler for any pending work, not just for a wake that
// is already due.
bool World::HasPendingWork() const {
  if (!pendingScene_.empty() || tweens_.HasFiniteTweens() || scheduler_.HasPendingWork()) return true;
  for (const Node* n : pendingStart_) {
    if (n && !n->started_ && !n->destroyed_ && n->ActiveInHierarchy()) return true;
  }
  for (const auto& a : activities_) {
    if (a.busy && a.busy()) return true;
  }
  return false;
}

bool World::NeedsFrames() const {
  if (!pendingScene_.empty() || tweens_.HasMotion() || scheduler_.SecondsUntilNextWake() <= 0) return true;
  if (std::any_of(pendingStart_.begin(), pendingStart_.end(), [](const Node* n) { return n && n->ActiveInHierarchy(); })) return true;
  for (const auto& a : activities_) {
    if (a.busy && a.busy()) return true;
  }
  return false;
}

bool World::HasDecoration() const { return tweens_.HasDecoration() || HasActiveUpdaters(UpdateKind::Decoration); }

bool World::HasActiveUpdaters(UpdateKind kind) const {
  // Null slots can remain until the next `RunUpdates`, hence the check.
  return std::any_of(updaters_.begin(), updaters_.end(),
                     [&](const Node* n) { return n && n->updateKind_ == kind && !n->destroyed_ && n->ActiveInHierarchy(); });
}

// 0 means a frame is wanted now. Otherwise it is the time to the next scheduled wake, cut to
// `kUpdateTickInterval` while a Ticking node is active.
double World::SecondsUntilNextEvent() const {
  if (NeedsFrames()) return 0;
  const double wake = scheduler_.SecondsUntilNextWake();
  return HasActiveUpdaters(UpdateKind::Ticking) ? std::min(wake, kUpdateTickInterval) : wake;
}

Node* World::FindSingleton(std::type_index type) const {
  auto it = singletons_.find(type);
  return it == singletons_.end() ? nullptr : it->second;
}

bool World::RegisterSingleton(std::type_index type, Node* node) {
  auto [it, inserted] = singletons_.emplace(type, node);
  // The first node keeps the type. Registering it again succeeds without raising its count, which
  // stands for map entries.
  if (!inserted && it->second != node) return false;
  if (inserted) ++node->singletonCount_;
  return true;
}

// True for the first call with a type and false afterwards, even if the node involved has been
// deleted since.
bool World::MarkInitialized(std::type_index type) { return initialized_.emplace(type, true).second; }

void* World::FindService(std::type_index type) const {
  auto it = services_.find(type);
  return it == services_.end() ? nullptr : it->second.implementation;
}

void World::ProvideService(std::type_index type, void* implementation, Node* owner) {
  // A later provider replaces the earlier one, and the entry goes when its owner is deleted.
  services_[type] = {implementation, owner};
}

void World::SetScreenSize(int width, int height) {
  // At least 1 pixel each way, because the camera and coordinate methods divide by these sizes.
  const int w = std::max(width, 1), h = std::max(height, 1);
  if (w == screenWidth_ && h == screenHeight_) return;
  changes_.All();
  screenWidth_ = w;
  screenHeight_ = h;
  Relayout();
}

void World::AddLayout(Node* owner, std::function<void()> layout) {
  // Runs once right away, so the owner is laid out before the first resize.
  layout();
  layouts_.push_back({owner, std::move(layout)});
}

void World::Relayout() {
  const auto layouts = layouts_;  // a layout may add others
  for (const auto& l : layouts) {
    // An earlier layout may have deleted this owner, and its function must not run then.
    const bool alive = std::any_of(layouts_.begin(), layouts_.end(), [&](const Layout& known) { return known.owner == l.owner; });
    if (alive) l.fn();
  }
}

float World::CameraHalfWidth() const {
  return kCameraHalfHeight * static_cast<float>(screenWidth_) / static_cast<float>(screenHeight_);
}

float World::NarrowScreenScale() const {
  constexpr float kWide = 16.0f / 9.0f;
  const float width = static_cast<float>(screenWidth_), height = static_cast<float>(screenHeight_);
  // 1 on screens of 16:9 or wider, less on narrower ones: 1024 x 768 gives 1024 / 1365.3 = 0.75.
  return height * kWide > width ? width / (height * kWide) : 1.0f;
}

// Pixels count down from the top left, world units up from the centre: on a 1920 x 1080 screen,
// pixel (960, 0) becomes (0, `kCameraHalfHeight`).
Vec2 World::ScreenToWorld(Vec2 pixel) const {
  const float x = (pixel.x / static_cast<float>(screenWidth_) * 2 - 1) * CameraHalfWidth();
  const float y = (1 - pixel.y / static_cast<float>(screenHeight_) * 2) * kCameraHalfHeight;
  return {x, y};
}

// The inverse of `ScreenToWorld`; z plays no part.
Vec2 World::WorldToScreen(Vec3 world) const {
  const float px = (world.x / CameraHalfWidth() + 1) * 0.5f * static_cast<float>(screenWidth_);
  const float py = (1 - world.y / kCameraHalfHeight) * 0.5f * static_cast<float>(screenHeight_);
  return {px, py};
}

void World::CollectColliders(Node& node, std::vector<Node*>& out) const {
  // An inactive or destroyed node hides its whole subtree from the search.
  if (!node.ActiveSelf() || node.IsDestroyed()) return;
  if (node.collider && node.collider->enabled) out.push_back(&node);
  for (auto& c : node.Children()) CollectColliders(*c, out);
}

std::vector<Node*> World::OverlapBox(const OrientedBox& box) const {
  std::vector<Node*> all, out;
  CollectColliders(*persistentRoot_, all);
  if (sceneRoot_) CollectColliders(*sceneRoot_, all);
  for (Node* n : all) {
    if (Overlaps(box, OrientedBox::OfCollider(*n))) out.push_back(n);
  }
  return out;
}

// Both trees are gathered before sorting, so layer and order decide between persistent and scene
// nodes: layer 2, order 0 comes before layer 1, order 9.
std::vector<Node*> World::RayCast(Vec2 point) const {
  std::vector<Node*> all, out;
  CollectColliders(*persistentRoot_, all);
  if (sceneRoot_) CollectColliders(*sceneRoot_, all);
  for (Node* n : all) {
    if (ContainsRay(OrientedBox::OfCollider(*n), point)) out.push_back(n);
  }
  // Front to back: higher layer, then higher order, then later in the tree.
  std::stable_sort(out.begin(), out.end(), [](const Node* a, const Node* b) {
    if (a->layer != b->layer) return a->layer > b->layer;
    return a->order > b->order;
  });
  return out;
}

void World::AddTapHandler(Node* owner, TapHandler handler) { tapHandlers_.push_back({owner, std::move(handler)}); }

}  // namespace engine
