#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine {

class World;

// Drawing layers, back to front.
enum class SortingLayer : int { Default = 0, Card = 1, Scene = 2, UI = 3, Loading = 4 };

// A textured (or plain coloured) quad. Sizes are in the node's local units.
struct Sprite {
  std::string image;        // art name; empty (or unknown) draws a plain quad of `color`
  bool doubleSided = true;  // false: nothing is drawn while the quad faces away (card faces)
  Vec2 size{1, 1};
  Vec2 pivot{0.5f, 0.5f};
  Color color = Color::White();
  float fillAmount = 1;     // horizontal fill from the left, 0..1
  float cornerRadius = 0;   // rounded panels, in local units
};

enum class TextAlign { Left, Center, Right };

struct Label {
  std::string text;
  float fontSize = 32;      // local units
  Color color = Color::White();
  TextAlign align = TextAlign::Center;
  Vec2 box{0, 0};           // wrap width and height; zero: no wrapping
  bool bold = false;
  float outline = 0;
};

struct BoxCollider {
  Vec3 size{1, 1, 0.1f};
  Vec3 center{0, 0, 0};
  bool enabled = true;
};

// How a node's Update stands when nothing else moves. Ticking: it may change anything and keeps
// the world ticking (World::kUpdateTickInterval). Decoration: it moves things only for looks and
// ticks at the decoration rate while the player is about (as decoration tweens do). Clock: it
// counts time for the rules or follows state that changes only in frames taken for other reasons
// (a badge's count), so it needs no ticks of its own; what it changes on screen goes through
// setters that note the change (SetActive, SetText, the transform).
enum class UpdateKind { Ticking, Decoration, Clock };

// One object of the scene tree. Nodes own their children; everything else holds plain pointers
// that never outlive the owner. Lifecycle hooks follow the usual order: Awake when the node first
// joins a world's tree, OnEnable/OnDisable with its active state, Start before its first frame,
// Update every frame while it is active (after EnableUpdate), OnDestroy just before it is deleted.
class Node {
 public:
  explicit Node(std::string name = "Node");
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  uint64_t Id() const { return id_; }
  World* GetWorld() const { return world_; }

  // Tree.
  Node* Parent() const { return parent_; }
  const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
  size_t ChildCount() const { return children_.size(); }
  Node* ChildAt(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  Node* AddChild(std::unique_ptr<Node> child);
  template <class T, class... Args>
  T* AddNew(Args&&... args) {
    return static_cast<T*>(AddChild(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  std::unique_ptr<Node> RemoveChild(Node* child);
  // Moves this node under `parent`; with keepWorld its world position, rotation and scale stay.
  void SetParent(Node* parent, bool keepWorld = true);
  size_t SiblingIndex() const;
  void SetSiblingIndex(size_t index);  // past the end means last (drawn in front)
  Node* FindChild(std::string_view name) const;
  Node* Find(std::string_view path) const;  // "a/b/c" below this node
  Node* FindDeep(std::string_view name) const;
  bool IsAncestorOf(const Node* other) const;
  template <class T>
  T* FindInChildren() const {
    for (auto& c : children_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
      if (auto* t = c->FindInChildren<T>()) return t;
    }
    return nullptr;
  }

  // Active state.
  bool ActiveSelf() const { return active_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  // Transform.
  Vec3 LocalPosition() const { return position_; }
  Vec3 LocalEuler() const { return euler_; }
  Vec3 LocalScale() const { return scale_; }
  void SetLocalPosition(Vec3 p);
  void SetLocalEuler(Vec3 e);
  void SetLocalScale(Vec3 s);
  void SetLocalScale(float s) { SetLocalScale({s, s, s}); }
  const Mat4& WorldMatrix() const;
  Vec3 WorldPosition() const { return WorldMatrix().t; }
  void SetWorldPosition(Vec3 p);
  Vec3 WorldScale() const;  // lengths of the world axes
  Vec3 WorldEuler() const;  // sum of the Euler angles up the chain (exact for z-only chains)

  // Drawing state read by the renderer.
  SortingLayer layer = SortingLayer::Default;
  int order = 0;
  Color tint = Color::White();
  float alpha = 1;  // multiplies down the tree
  std::optional<Sprite> sprite;
  std::optional<Label> label;
  std::optional<BoxCollider> collider;
  bool blocksRaycasts = false;  // user-interface surfaces that stop taps reaching what lies below
  float WorldAlpha() const;

  // Lifetime.
  void Destroy();  // deleted at the end of the frame, with its children
  bool IsDestroyed() const { return destroyed_; }
  void EnableUpdate(bool on = true, UpdateKind kind = UpdateKind::Ticking);
  UpdateKind GetUpdateKind() const { return updateKind_; }

  // Delayed calls by name, bound to this node.
  void Invoke(const std::string& name, float delay, std::function<void()> fn);
  void InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;

  // Its own sprite or label was changed in place (a fill, a colour): the renderer looks at this
  // node again, as after a move, instead of at everything.
  void NoteChanged() { NoteMoved(); }

  virtual void Awake() {}
  virtual void Start() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void Update(float /*dt*/) {}

 private:
  friend class World;
  void MarkDirty();
  // For the world's change log: this node moved; the tree changed.
  void NoteMoved();
  void NoteTreeChanged();
  void JoinWorld(World* world);
  void SetActiveInTree(bool parentActive, bool wasActive);

  std::string name_;
  uint64_t id_;
  World* world_ = nullptr;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  bool active_ = true;
  bool awake_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  bool isRoot_ = false;
  bool wantsUpdate_ = false;
  UpdateKind updateKind_ = UpdateKind::Ticking;
  int updateSlot_ = -1;
  int singletonCount_ = 0;
  Vec3 position_{}, euler_{}, scale_{1, 1, 1};
  mutable Mat4 world_matrix_;
  mutable bool dirty_ = true;
};

}  // namespace engine
