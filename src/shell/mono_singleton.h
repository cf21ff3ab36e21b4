#pragma once

#include <string>
#include <typeindex>

#include "engine/node.h"
#include "engine/world.h"

namespace summit {

std::string ShortTypeName(const std::type_info& type);
void LogSingletonCreated(const std::string& typeName);
void LogSingletonDuplicate(const std::string& typeName);
void LogSingletonFailed(const std::string& typeName);

// One object per manager type, registered in the World (so every test's World starts clean).
// The first object of a type to join the scene tree registers and gets Init() once per World; a
// second copy created while the registered one lives destroys itself; when the registered one is
// destroyed (with its scene) the next object registers in its place without a second Init().
// Managers that live for the whole run say so with `static constexpr bool kRunLong = true;`, and
// an Instance() created on demand is then placed under the persistent root.
template <class T, class Base = engine::Node>
class MonoSingleton : public Base {
 public:
  static constexpr bool kRunLong = false;

  static T* Instance() {
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    if (auto* existing = world->FindSingleton(typeid(T))) return static_cast<T*>(existing);
    const std::string name = ShortTypeName(typeid(T));
    LogSingletonCreated(name);
    auto created = std::make_unique<T>();
    created->SetName("Temp Instance of " + name);
    created->isTemporary_ = true;
    engine::Node* parent = T::kRunLong || !world->SceneRoot() ? &world->PersistentRoot() : world->SceneRoot();
    T* raw = static_cast<T*>(parent->AddChild(std::move(created)));
    if (world->FindSingleton(typeid(T)) != raw) LogSingletonFailed(name);
    return raw;
  }
  // The registered object, without creating one.
  static T* TryInstance() {
    engine::World* world = engine::World::Current();
    return world ? static_cast<T*>(world->FindSingleton(typeid(T))) : nullptr;
  }
  static bool isTemporaryInstance() {
    T* t = TryInstance();
    return t && t->isTemporary_;
  }

  virtual void Init() {}
  bool IsDuplicate() const { return duplicate_; }

 protected:
  MonoSingleton() : Base(ShortTypeName(typeid(T))) {}
  template <class... Args>
  explicit MonoSingleton(Args&&... args) : Base(std::forward<Args>(args)...) {}

  // Subclasses that override Awake call this first and stop when IsDuplicate().
  void Awake() override {
    engine::World* world = this->GetWorld();
    if (!world) return;
    if (!world->RegisterSingleton(typeid(T), this)) {
      duplicate_ = true;
      LogSingletonDuplicate(ShortTypeName(typeid(T)));
      this->Destroy();
      return;
    }
    Base::Awake();
    if (world->MarkInitialized(typeid(T))) Init();
  }

 private:
  bool isTemporary_ = false;
  bool duplicate_ = false;
};

}  // namespace summit
