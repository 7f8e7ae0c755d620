#pragma once
// The runtime: owns the scene's roots, objects kept across loads, templates, the scheduler and
// the subsystems, and steps one frame in a fixed order.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/sequence.h"
#include "engine/core/subsystem.h"

namespace eng {

// Learns which objects moved (a local position, rotation or scale changed, or a new parent)
// since it last looked, so a cache of world poses revisits only those and what is under them.
class TransformWatcher {
  public:
    virtual ~TransformWatcher() = default;
    // Once per object until the watcher calls World::seenMoved for it. The object may be gone
    // by the time the watcher looks: keep it as a Ref.
    virtual void moved(GameObject& object) = 0;
};

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- objects
    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    // Adopts a hierarchy built elsewhere (a content loader) into the scene and wakes it.
    GameObject* adopt(std::unique_ptr<GameObject> root, GameObject* parent = nullptr);
    // Spawns a copy of a template (or of any object) at a world position and rotation.
    GameObject* spawn(const GameObject& original, Vec3 position, float rotation = 0,
                      GameObject* parent = nullptr);
    GameObject* spawn(const GameObject& original, GameObject* parent = nullptr);
    // Leaves the scene at the end of the frame (or after the delay), children with it.
    void destroy(GameObject* object, float delay = 0);
    void destroyComponent(Component* component);
    GameObject* findByName(std::string_view name) const;
    GameObject* findByTag(std::string_view tag) const;
    std::vector<GameObject*> findAllByTag(std::string_view tag) const;
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    void keepAcrossLoads(GameObject* root);

    // --- templates (not in the scene; never receive callbacks)
    GameObject* addTemplate(const std::string& id, std::unique_ptr<GameObject> root);
    GameObject* findTemplate(const std::string& id) const;

    // --- scenes
    using SceneBuilder = std::function<void(World&)>;
    void registerScene(const std::string& name, SceneBuilder builder);  // build index = order
    // Takes effect at the end of the frame. False for an unknown name or index.
    bool loadScene(const std::string& name);
    bool loadScene(int buildIndex);
    // Loads now, outside a frame (start of the app, tests).
    bool loadSceneNow(const std::string& name);
    const std::string& activeScene() const { return activeScene_; }
    int sceneCount() const { return static_cast<int>(sceneOrder_.size()); }

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // --- frames
    // Steps one frame of dt scaled seconds (before time scale).
    void step(float dt);
    // Steps frames of dt until seconds have passed; for tests.
    void run(float seconds, float dt = 1.0f / 60.0f);

    // --- subsystems
    template <class T, class... Args>
    T& install(Args&&... args) {
        auto sub = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *sub;
        subsystems_[std::type_index(typeid(T))] = std::move(sub);
        rebuildStages();
        ref.installed(*this);
        return ref;
    }
    template <class T>
    T* find() const {
        auto it = subsystems_.find(std::type_index(typeid(T)));
        return it == subsystems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T>
    T& require() {
        if (T* t = find<T>()) return *t;
        return install<T>();
    }

    // State that belongs to this world for a family of components or a subsystem (the live
    // lists the renderer walks, the screen layer): made on first use, kept until the world's
    // objects are gone. Nothing of one world is visible from another.
    template <class T>
    T& state() {
        std::shared_ptr<void>& slot = states_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    // --- moved objects (physics and the renderer keep world poses of what held still)
    // At most kMaxTransformWatchers watchers; each must stop watching before it goes.
    static constexpr int kMaxTransformWatchers = 8;
    void watchTransforms(TransformWatcher* watcher);
    void unwatchTransforms(TransformWatcher* watcher);
    // The watcher looked at the object: the next move tells it again.
    void seenMoved(GameObject& object, const TransformWatcher* watcher);
    void noteMoved(GameObject& object);

    // Changes whenever an object of this world gains or loses a parent; lets caches of "which
    // ancestor has X" know when to look again.
    std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }

    // --- sequences and delayed calls (used through Component)
    // `slot`, when given, receives the id before the first step runs.
    SequenceId startSequence(Component& owner, Sequence sequence, SequenceId* slot = nullptr);
    bool sequenceRunning(const Component& owner, SequenceId id) const;
    void stopSequence(SequenceId id);
    void stopSequences(const Component& owner);
    void invoke(Component& owner, float seconds, std::function<void()> fn);
    int runningSequences() const;

    // --- clock
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    float deltaTime() const { return delta_; }
    float unscaledDeltaTime() const { return unscaledDelta_; }
    float timeScale = 1.0f;
    std::uint64_t frame() const { return frame_; }

    // Called by objects as they join, activate and leave.
    void onComponentAdded(Component& c);
    void onActivated(GameObject& root);
    void onDeactivated(GameObject& root);
    void onComponentStartLater(Component& c) { toStart_.push_back(&c); }

  private:
    friend class GameObject;
    struct SequenceEntry;
    struct DelayedCall;
    void wake(GameObject& root);
    void ensureStarted();
    void resumeSequences();
    static void retire(SequenceEntry& e);
    static void cancel(SequenceEntry& e);
    void resumeEntry(SequenceEntry& e);
    // Files a suspended sequence under what it waits for.
    void schedule(SequenceEntry& e);
    void collectDue(std::vector<SequenceEntry*>& due);
    void runDelayed();
    void flushDestroyed();
    void destroyNow(GameObject* object);
    void finishSceneLoad();
    void rebuildStages();
    enum Callback { kUpdate, kLateUpdate, kFixedUpdate, kCallbacks };
    template <class F>
    void forEachLive(Callback list, unsigned idleBit, F&& f);
    void compactComponents();
    void enlist(Component& c);
    void delist(Component& c);

    // Declared first so it goes last: components leave their lists as the objects go.
    std::unordered_map<std::type_index, std::shared_ptr<void>> states_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<GameObject*> kept_;
    std::map<std::string, std::unique_ptr<GameObject>> templates_;
    std::vector<Component*> components_;  // every component in the scene, in join order
    // The components whose update, late update and fixed update may do something (indexed by
    // Callback), in join order: one that turns out idle leaves its list, so a frame walks
    // only the components that work.
    std::vector<Component*> callbacks_[kCallbacks];
    std::vector<Component*> toStart_;
    std::vector<Ref<GameObject>> toDestroy_;
    std::vector<std::pair<double, Ref<GameObject>>> timedDestroy_;
    std::vector<std::unique_ptr<SequenceEntry>> sequences_;  // in start order
    // Waiting sequences by wake time (earliest first, then start order), scaled and unscaled,
    // and those that wait a frame: a frame looks only at the ones that are due.
    struct Timer {
        double at;
        std::uint64_t order;
        SequenceEntry* entry;
        bool operator>(const Timer& o) const { return at != o.at ? at > o.at : order > o.order; }
    };
    std::vector<Timer> timers_, unscaledTimers_;
    std::vector<SequenceEntry*> nextFrame_;
    std::vector<SequenceEntry*> due_;
    std::uint64_t hierarchySeen_ = ~0ull;
    bool sweep_ = false;  // dead entries out of every queue: drop them
    std::vector<DelayedCall> delayed_;
    std::uint64_t nextSequenceId_ = 1;
    std::unordered_map<std::type_index, std::unique_ptr<Subsystem>> subsystems_;
    std::vector<Subsystem*> stages_;
    TransformWatcher* watchers_[kMaxTransformWatchers] = {};
    std::vector<Subsystem*> frameStages_;
    std::map<std::string, SceneBuilder> scenes_;
    std::vector<std::string> sceneOrder_;
    std::string activeScene_;
    std::string pendingScene_;
    bool quitRequested_ = false;
    bool deadComponents_ = false;
    double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0;
    float delta_ = 0, unscaledDelta_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t hierarchyVersion_ = 0;
};

}  // namespace eng
