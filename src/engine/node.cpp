/*
 * Keeps a tree in which parents own their children, and carries changes of placement, active state
 * and world down each subtree. World matrices are lazy: setters and moves mark a subtree dirty,
 * and WorldMatrix rebuilds on the next read, asking the parent first. Changes to the tree or a
 * transform are reported to the world, which also holds the timers; a node without a world skips
 * these calls.
 */
#include "engine/node.h"

#include <algorithm>
#include <atomic>

#include "engine/world.h"

namespace engine {

namespace {
uint64_t NextNodeId() {
  // Ids start at 1 and are not reused, and the atomic counter keeps them distinct across threads.
  static std::atomic<uint64_t> next{1};
  return next++;
}
}  // namespace

Node::Node(std::string name) : name_(std::move(name)), id_(NextNodeId()), world_(World::Current()) {}

Node::~Node() {
  // Children go first, so that each of them leaves the world's lists before its parent.
  children_.clear();
  if (world_) world_->OnNodeDeleted(this);
}

Node* Node::AddChild(std::unique_ptr<Node> child) {
  if (!child) return nullptr;
  Node* raw = child.get();
  if (raw->parent_) {
    // The old parent's list already owns this node, so the pointer passed in is released and the
    // one from the list is kept. Holding both would delete the node twice.
    auto owned = raw->parent_->RemoveChild(raw);
    child.release();
    child = std::move(owned);
  }
  raw->parent_ = this;
  raw->MarkDirty();
  NoteTreeChanged();
  children_.push_back(std::move(child));
  if (world_) {
    raw->JoinWorld(world_);
    world_->OnAttached(*raw);
  }
  return raw;
}

std::unique_ptr<Node> Node::RemoveChild(Node* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  // Read before the parent link is cut, because the active state is found by walking up to a root.
  const bool wasActive = child->ActiveInHierarchy();
  auto owned = std::move(*it);
  children_.erase(it);
  owned->parent_ = nullptr;
  owned->MarkDirty();
  NoteTreeChanged();
  // Cut off from the root, the node now counts as inactive, so an awake subtree gets its OnDisable
  // calls here. The world pointer stays set.
  if (wasActive) owned->SetActiveInTree(false, true);
  return owned;
}

void Node::SetParent(Node* parent, bool keepWorld) {
  // Only nodes that are already in a tree move: their current parent owns them.
  if (!parent || !parent_ || parent == parent_ || parent == this || IsAncestorOf(parent)) return;
  // These values depend on the old parent, so they are copied before anything moves.
  const Mat4 worldBefore = WorldMatrix();
  const Vec3 eulerBefore = WorldEuler();
  const Vec3 scaleBefore = WorldScale();
  const bool wasActive = ActiveInHierarchy();
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
  std::unique_ptr<Node> self = std::move(*it);
  siblings.erase(it);
  parent_ = parent;
  parent->children_.push_back(std::move(self));
  if (keepWorld) {
    const Vec3 parentScale = parent->WorldScale();
    auto ratio = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    position_ = parent->WorldMatrix().Inverse().Point(worldBefore.t);
    // Angles are subtracted axis by axis: a world z of 30 under a parent at 10 becomes a local 20.
    // Scales are divided in the same way, and a zero parent scale gives 0.
    euler_ = eulerBefore - parent->WorldEuler();
    scale_ = {ratio(scaleBefore.x, parentScale.x), ratio(scaleBefore.y, parentScale.y), ratio(scaleBefore.z, parentScale.z)};
  }
  // Clearing the flag makes MarkDirty walk the subtree even when this node was already dirty.
  dirty_ = false;
  MarkDirty();
  NoteTreeChanged();
  if (parent->world_ && world_ != parent->world_) JoinWorld(parent->world_);
  // A node that has not woken yet is handed to the world as a new arrival; one that is awake needs
  // only OnEnable or OnDisable, and only if its active state differs.
  if (world_ && !awake_) {
    world_->OnAttached(*this);
  } else {
    SetActiveInTree(parent->ActiveInHierarchy(), wasActive);
  }
}

size_t Node::SiblingIndex() const {
  if (!parent_) return 0;
  for (size_t i = 0; i < parent_->children_.size(); ++i) {
    if (parent_->children_[i].get() == this) return i;
  }
  return 0;
}

void Node::SetSiblingIndex(size_t index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  const size_t from = SiblingIndex();
  // The list holds at least this node, so size() - 1 cannot wrap. The index is the final position:
  // moving A to 2 in A, B, C, D gives B, C, A, D.
  index = std::min(index, siblings.size() - 1);
  if (from == index) return;
  NoteTreeChanged();
  auto self = std::move(siblings[from]);
  siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

Node* Node::FindChild(std::string_view name) const {
  for (auto& c : children_) {
    if (c->name_ == name) return c.get();
  }
  return nullptr;
}

Node* Node::Find(std::string_view path) const {
  const Node* node = this;
  // An empty path returns this node itself, and a trailing slash has no effect. The first step
  // without a match ends the walk with null.
  while (!path.empty() && node) {
    const size_t slash = path.find('/');
    node = node->FindChild(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Node*>(node);
}

// Searches depth first: a child's whole subtree is tried before its next sibling, so a deep match
// can win over a shallower one further on.
Node* Node::FindDeep(std::string_view name) const {
  for (auto& c : children_) {
    if (c->name_ == name) return c.get();
    if (Node* found = c->FindDeep(name)) return found;
  }
  return nullptr;
}

bool Node::IsAncestorOf(const Node* other) const {
  // Starts at the parent, so a node is not its own ancestor, and a null argument gives false.
  for (const Node* n = other ? other->parent_ : nullptr; n; n = n->parent_) {
    if (n == this) return true;
  }
  return false;
}

bool Node::ActiveInHierarchy() const {
  const Node* n = this;
  for (; n; n = n->parent_) {
    if (!n->active_) return false;
    // The chain has to end at a root: a detached subtree is inactive whatever its own flags say.
    if (n->isRoot_) return true;
  }
  return false;
}

void Node::SetActive(bool active) {
  if (active == active_) return;
  NoteTreeChanged();
  // Must be read before the flag changes, or SetActiveInTree would see no difference and call no
  // hooks.
  const bool wasActive = ActiveInHierarchy();
  active_ = active;
  const bool parentActive = parent_ ? parent_->ActiveInHierarchy() : isRoot_;
  SetActiveInTree(parentActive, wasActive);
}

void Node::SetActiveInTree(bool /*parentActive*/, bool wasActive) {
  const bool nowActive = ActiveInHierarchy();
  if (nowActive == wasActive || !world_ || !awake_) return;
  // Walk the subtree of nodes whose own flag is on: they change state with this one.
  std::vector<Node*> stack{this};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    // The starting node is exempt because, when it has just been switched off, its own flag is
    // false and it still needs OnDisable.
    if (n != this && !n->active_) continue;
    if (nowActive) {
      n->OnEnable();
    } else {
      n->OnDisable();
    }
    // Pushed in reverse so that siblings come off the stack in their list order, each after its
    // parent.
    for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it) stack.push_back(it->get());
  }
}

void Node::JoinWorld(World* world) {
  world_ = world;
  for (auto& c : children_) c->JoinWorld(world);
}

void Node::MarkDirty() {
  // Stopping here is enough: WorldMatrix brings the ancestors up to date before a node, so
  // everything below a dirty node is dirty as well.
  if (dirty_) return;
  dirty_ = true;
  for (auto& c : children_) c->MarkDirty();
}

void Node::NoteMoved() {
  if (world_) world_->Changes().Moved(this);
}

void Node::NoteTreeChanged() {
  if (world_) world_->OnTreeChanged();
}

void Node::SetLocalPosition(Vec3 p) {
  position_ = p;
  dirty_ = false;
  MarkDirty();
  NoteMoved();
}

void Node::SetLocalEuler(Vec3 e) {
  euler_ = e;
  dirty_ = false;
  MarkDirty();
  NoteMoved();
}

void Node::SetLocalScale(Vec3 s) {
  scale_ = s;
  dirty_ = false;
  MarkDirty();
  NoteMoved();
}

const Mat4& Node::WorldMatrix() const {
  if (dirty_) {
    const Mat4 local = Mat4::Trs(position_, euler_, scale_);
    world_matrix_ = parent_ ? parent_->WorldMatrix() * local : local;
    dirty_ = false;
  }
  return world_matrix_;
}

void Node::SetWorldPosition(Vec3 p) {
  // Under a flattened parent Inverse gives the identity, so p is then stored as the local
  // position.
  SetLocalPosition(parent_ ? parent_->WorldMatrix().Inverse().Point(p) : p);
}

Vec3 Node::WorldScale() const {
  const Mat4& m = WorldMatrix();
  // Lengths are not negative, so a mirrored axis reads as a positive scale.
  return {m.ax.Length(), m.ay.Length(), m.az.Length()};
}

Vec3 Node::WorldEuler() const {
  Vec3 e = euler_;
  for (const Node* n = parent_; n; n = n->parent_) e += n->euler_;
  return e;
}

float Node::WorldAlpha() const {
  float a = alpha;
  for (const Node* n = parent_; n; n = n->parent_) a *= n->alpha;
  return a;
}

void Node::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  NoteTreeChanged();
  if (world_) world_->ScheduleDestroy(this);
}

void Node::EnableUpdate(bool on, UpdateKind kind) {
  // The kind and the flag are stored before the world is called, and they are kept even when there
  // is no world.
  updateKind_ = kind;
  wantsUpdate_ = on;
  if (!world_) return;
  if (on) {
    world_->RegisterUpdate(this);
  } else {
    world_->UnregisterUpdate(this);
  }
}

void Node::Invoke(const std::string& name, float delay, std::function<void()> fn) {
  if (world_) world_->GetScheduler().Invoke(this, name, delay, -1, std::move(fn));
}

void Node::InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn) {
  if (world_) world_->GetScheduler().Invoke(this, name, delay, rate, std::move(fn));
}

void Node::CancelInvoke(const std::string& name) {
  if (world_) world_->GetScheduler().CancelInvoke(this, name);
}

void Node::CancelInvoke() {
  if (world_) world_->GetScheduler().CancelInvokes(this);
}

bool Node::IsInvoking(const std::string& name) const {
  return world_ && world_->GetScheduler().IsInvoking(this, name);
}

}  // namespace engine
