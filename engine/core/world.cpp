/*
 * Runs a tree of objects and components frame by frame: it calls component callbacks in a fixed
 * order, resumes coroutines, fires delayed calls and swaps scenes. Objects enter through adopt,
 * which enlists their components in flat lists and wakes them; start callbacks wait in toStart_
 * until step reaches them. Removal is mostly deferred: destroy queues an object and flushDestroyed
 * frees it near the end of the step, while list slots are set to null so that running loops keep
 * their indices. Shared life tokens tell a snapshot whether a component survived the callbacks
 * that ran since it was taken.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/services/log.h"

namespace eng {

namespace {
constexpr double kTimeEpsilon = 1e-6;  // frame times summed in floating point land a hair short

// Visits a parent before its children, depth first. The child count is read again on each pass, so
// children appended during the walk are visited too.
template <class F>
void forEachInTree(GameObject& root, F&& f) {
    f(root);
    for (std::size_t i = 0; i < root.childCount(); ++i) forEachInTree(*root.child(i), f);
}
}  // namespace

// Bookkeeping for one coroutine. The wait queues and due_ hold raw pointers to entries, so an
// entry may be erased only once it is dead and no longer queued.
struct World::SequenceEntry {
    SequenceId id;
    Component* owner = nullptr;
    Life ownerLife;
    Sequence::Handle handle;
    bool running = false;
    // Set when the sequence is stopped; if that happens from inside its own body, resumeEntry sees
    // the flag after the body suspends and retires it there.
    bool cancelled = false;
    bool dead = false;
    bool queued = false;  // in one of the world's wait queues
};

// A one-shot call due at a moment of scaled time. The life token is tested before owner is
// dereferenced, because the owner may have been freed by then.
struct World::DelayedCall {
    Component* owner;
    Life ownerLife;
    double at;
    std::function<void()> fn;
};

World::World() = default;

World::~World() {
    // Suspended coroutine frames go first, while the objects their locals may refer to still
    // exist. Retired entries have an empty handle and are skipped.
    for (auto& e : sequences_)
        if (e->handle) e->handle.destroy();
    // The queues hold raw pointers into sequences_, so they are emptied before the entries are
    // freed.
    timers_.clear();
    unscaledTimers_.clear();
    nextFrame_.clear();
    sequences_.clear();
    delayed_.clear();
    while (!roots_.empty()) destroyNow(roots_.back().get());
    // Templates, subsystems and stages outlive the roots, because the onDisable and onDestroy
    // callbacks run by destroyNow may still use them.
    templates_.clear();
    subsystems_.clear();
    stages_.clear();
}

// ---------------------------------------------------------------- objects

GameObject* World::createObject(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(std::move(name));
    return adopt(std::move(obj), parent);
}

// Takes ownership of a detached tree. The tree is linked and attached to the world before any
// callback runs, so awake already sees its final parent and world.
GameObject* World::adopt(std::unique_ptr<GameObject> root, GameObject* parent) {
    GameObject* raw = root.get();
    if (parent) {
        parent->adoptChildForCopy(std::move(root));
    } else {
        roots_.push_back(std::move(root));
        raw->refreshActive(true);
    }
    raw->attachTo(this);
    // A changed version makes the next resumeSequences check the owners of all live sequences
    // again.
    ++hierarchyVersion_;
    forEachInTree(*raw, [this](GameObject& o) {
        // Enlisting is finished before wake, since a component added from an awake callback is
        // enlisted by onComponentAdded and would otherwise be listed twice.
        for (auto& c : o.components_) enlist(*c);
    });
    if (raw->activeInHierarchy()) wake(*raw);
    return raw;
}

// Position and rotation are given in world terms and converted to the parent's space. With a
// parent rotated by 30, a requested rotation of 90 is stored as 60.
GameObject* World::spawn(const GameObject& original, Vec3 position, float rotation,
                         GameObject* parent) {
    auto copy = original.cloneTree();
    if (!original.activeSelf()) copy->setActive(true);  // a template may be stored inactive
    copy->transform_.localPosition = parent ? parent->transform().toLocal(position) : position;
    copy->transform_.localRotation = rotation - (parent ? parent->transform().rotation() : 0.0f);
    return adopt(std::move(copy), parent);
}

GameObject* World::spawn(const GameObject& original, GameObject* parent) {
    auto copy = original.cloneTree();
    if (!original.activeSelf()) copy->setActive(true);
    return adopt(std::move(copy), parent);
}

// Queues the object and leaves it usable until flushDestroyed. With a delay it is only filed: at
// time 2, a delay of 0.5 stores 2.5, and step calls destroy again without a delay once that time
// is reached. The Ref makes the filed entry harmless if the object goes earlier.
void World::destroy(GameObject* object, float delay) {
    if (!object || object->destroying_) return;
    if (delay > 0) {
        timedDestroy_.emplace_back(time_ + delay, Ref<GameObject>(object));
        return;
    }
    // The flag makes repeated destroy calls do nothing and makes forEachLive skip the object's
    // components for the rest of the frame.
    object->destroying_ = true;
    toDestroy_.emplace_back(object);
}

void World::destroyComponent(Component* component) {
    if (!component || !component->life_->alive) return;
    GameObject& o = component->gameObject();
    // onDisable answers an earlier onEnable, so it runs only when that one was delivered. Clearing
    // the flag first keeps a nested call from sending it twice.
    if (component->enableNotified_) {
        component->enableNotified_ = false;
        component->onDisable();
    }
    component->onDestroy();
    stopSequences(*component);
    // The token goes dead only after onDestroy, so a Ref to the component still resolves inside
    // its own callbacks. Delayed calls may stay in delayed_, where runDelayed drops them by this
    // token.
    component->life_->alive = false;
    delist(*component);
    std::erase(toStart_, component);
    // The object keeps the husk until the end of the frame so a caller up the stack stays valid.
    (void)o;
    // Asks flushDestroyed to free the component and close the gap left in components_.
    deadComponents_ = true;
}

GameObject* World::findByName(std::string_view name) const {
    GameObject* found = nullptr;
    for (auto& r : roots_) {
        forEachInTree(*r, [&](GameObject& o) {
            // The tree walk cannot stop early, so the test on found keeps the first match in
            // depth-first order. Inactive objects do not match.
            if (!found && o.name == name && o.activeInHierarchy()) found = &o;
        });
        if (found) break;
    }
    return found;
}

GameObject* World::findByTag(std::string_view tag) const {
    auto all = findAllByTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> World::findAllByTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& r : roots_)
        forEachInTree(*r, [&](GameObject& o) {
            if (o.tag == tag && o.activeInHierarchy() && !o.isDestroying()) out.push_back(&o);
        });
    return out;
}

// Climbs to the top of the tree, because finishSceneLoad compares only roots with kept_. Keeping a
// child therefore keeps its whole tree.
void World::keepAcrossLoads(GameObject* root) {
    if (!root) return;
    while (root->parent()) root = root->parent();
    if (std::find(kept_.begin(), kept_.end(), root) == kept_.end()) kept_.push_back(root);
}

// Stores a tree without adopting it, so its components are neither enlisted nor woken. Reusing an
// id frees the former template, and a scene load frees all of them, so the returned pointer must
// not be held beyond that.
GameObject* World::addTemplate(const std::string& id, std::unique_ptr<GameObject> root) {
    GameObject* raw = root.get();
    templates_[id] = std::move(root);
    return raw;
}

GameObject* World::findTemplate(const std::string& id) const {
    auto it = templates_.find(id);
    return it == templates_.end() ? nullptr : it->second.get();
}

// ---------------------------------------------------------------- moved objects

void World::watchTransforms(TransformWatcher* watcher) {
    for (TransformWatcher*& w : watchers_)
        if (!w || w == watcher) {
            w = watcher;
            return;
        }
    Log::error("too many transform watchers on one world");
}

void World::unwatchTransforms(TransformWatcher* watcher) {
    for (int i = 0; i < kMaxTransformWatchers; ++i)
        if (watchers_[i] == watcher) watchers_[i] = nullptr;
}

// Re-arms reporting for one watcher: slot 1 owns bit 1 << 1 = 2, and clearing it lets the next
// noteMoved tell that watcher again.
void World::seenMoved(GameObject& object, const TransformWatcher* watcher) {
    for (int i = 0; i < kMaxTransformWatchers; ++i)
        if (watchers_[i] == watcher) object.movedTold_ &= static_cast<std::uint8_t>(~(1u << i));
}

// Tells each watcher about an object once, then stays quiet until that watcher calls seenMoved, so
// many moves between two looks cost one call.
void World::noteMoved(GameObject& object) {
    for (int i = 0; i < kMaxTransformWatchers; ++i) {
        const auto bit = static_cast<std::uint8_t>(1u << i);
        if (!watchers_[i] || (object.movedTold_ & bit)) continue;
        // Set before the call, so a nested noteMoved from inside moved() does not call the same
        // watcher again.
        object.movedTold_ |= bit;
        watchers_[i]->moved(object);
    }
}

// ---------------------------------------------------------------- lifecycle of components

namespace {
// The largest size_t value fails each slot < size() test, so delisting a component twice does
// nothing.
constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
}  // namespace

// Records where the component sits in each list, so delist can find it without searching.
// Callbacks already known to be idle get no slot.
void World::enlist(Component& c) {
    c.worldSlot_ = components_.size();
    components_.push_back(&c);
    const unsigned idleBits[kCallbacks] = {Component::kIdleUpdate, Component::kIdleLateUpdate,
                                           Component::kIdleFixedUpdate};
    for (int list = 0; list < kCallbacks; ++list) {
        if (c.idleCallbacks_ & idleBits[list]) continue;
        c.callbackSlot_[list] = callbacks_[list].size();
        callbacks_[list].push_back(&c);
    }
}

// Writes null instead of erasing, since forEachLive may be walking the same list and the other
// components' slot numbers must stay right. Comparing the stored pointer keeps a stale slot from
// clearing another component.
void World::delist(Component& c) {
    if (c.worldSlot_ < components_.size() && components_[c.worldSlot_] == &c)
        components_[c.worldSlot_] = nullptr;
    c.worldSlot_ = kNoSlot;
    for (int list = 0; list < kCallbacks; ++list) {
        std::size_t& slot = c.callbackSlot_[list];
        if (slot < callbacks_[list].size() && callbacks_[list][slot] == &c)
            callbacks_[list][slot] = nullptr;
        slot = kNoSlot;
    }
}

void World::onComponentAdded(Component& c) {
    enlist(c);
    GameObject& o = c.gameObject();
    // On an inactive object the component is only enlisted; wake delivers awake and onEnable once
    // the object becomes active.
    if (!o.activeInHierarchy()) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
    }
    // Tested after awake, which may have disabled or destroyed this very component.
    if (c.enabled_ && !c.enableNotified_ && c.life_->alive) {
        c.enableNotified_ = true;
        c.onEnable();
        if (!c.started_) toStart_.push_back(&c);
    }
}

// Works from a snapshot, because the callbacks may add, hide or destroy components. There are two
// passes, so each component in the tree has had its awake before the first onEnable runs.
void World::wake(GameObject& root) {
    std::vector<Component*> list;
    forEachInTree(root, [&](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        for (auto& c : o.components_) list.push_back(c.get());
    });
    std::vector<Life> lives;
    for (auto* c : list) lives.push_back(c->life_);
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        // The token is read first, as the component pointer may no longer be valid. Activity is
        // checked again because an earlier awake may have hidden this object.
        if (!lives[i]->alive || c->awoken_ || !c->gameObject().activeInHierarchy()) continue;
        c->awoken_ = true;
        c->awake();
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!lives[i]->alive || !c->enabled_ || c->enableNotified_) continue;
        if (!c->gameObject().activeInHierarchy()) continue;
        c->enableNotified_ = true;
        c->onEnable();
        if (!c->started_) toStart_.push_back(c);
    }
}

void World::onActivated(GameObject& root) {
    wake(root);
}

// Sequences and delayed calls are dropped rather than paused, so showing the object again does not
// bring them back. Components that were never enabled get no onDisable.
void World::onDeactivated(GameObject& root) {
    std::vector<Component*> list;
    forEachInTree(root, [&](GameObject& o) {
        for (auto& c : o.components_) list.push_back(c.get());
    });
    for (auto* c : list) {
        stopSequences(*c);
        std::erase_if(delayed_, [c](const DelayedCall& d) { return d.owner == c; });
        if (c->enableNotified_) {
            c->enableNotified_ = false;
            c->onDisable();
        }
    }
}

void World::ensureStarted() {
    // A start callback may create components that need starting too, and each round takes the ones
    // queued by the round before. The limit of 64 ends an endless chain; what is left waits for
    // the next call.
    for (int guard = 0; guard < 64 && !toStart_.empty(); ++guard) {
        auto batch = std::move(toStart_);
        toStart_.clear();
        std::vector<Life> lives;
        for (auto* c : batch) lives.push_back(c->life_);
        for (std::size_t i = 0; i < batch.size(); ++i) {
            Component* c = batch[i];
            // A component hidden before its start is dropped here; wake queues it again on the
            // next activation because started_ is still false. The started_ test also absorbs
            // duplicates in the queue.
            if (!lives[i]->alive || c->started_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            c->start();
        }
    }
}

// ---------------------------------------------------------------- sequences

SequenceId World::startSequence(Component& owner, Sequence sequence, SequenceId* slot) {
    auto entry = std::make_unique<SequenceEntry>();
    entry->id = SequenceId{nextSequenceId_++};
    // Filled in before the first step runs, so the sequence body can already stop itself through
    // the slot.
    if (slot) *slot = entry->id;
    entry->owner = &owner;
    entry->ownerLife = owner.life_;
    entry->handle = sequence.release();
    // Entries are held by unique_ptr, so this pointer survives sequences_ growing when the first
    // step starts further sequences.
    SequenceEntry* e = entry.get();
    sequences_.push_back(std::move(entry));
    SequenceId id = e->id;
    if (!owner.life_->alive || !owner.gameObject().activeInHierarchy()) {
        retire(*e);
        // This entry was never put in a queue, so collectDue will not come across it; the sweep
        // has to be requested here.
        sweep_ = true;
        return id;
    }
    resumeEntry(*e);
    return id;
}

// Frees the coroutine frame, which must be suspended at this point. The entry itself stays as a
// dead marker because a queue may still point to it.
void World::retire(SequenceEntry& e) {
    e.handle.destroy();
    e.handle = {};
    e.dead = true;
}

// Destroying a coroutine while it is executing is undefined behaviour, so a running one is only
// flagged.
void World::cancel(SequenceEntry& e) {
    e.cancelled = true;
    if (!e.running) retire(e);  // a running one is retired when it next suspends
}

// Runs one stretch of the coroutine, then retires or queues it. The promise can still be read
// after the body has finished, since final_suspend keeps the frame alive until retire.
void World::resumeEntry(SequenceEntry& e) {
    e.running = true;
    e.handle.resume();
    e.running = false;
    // A wait is timed from the moment it was reached, on this world's clock.
    auto& p = e.handle.promise();
    // With time_ at 10, wait(1.5f) gives a wakeAt of 11.5.
    if (p.wait == WaitKind::Seconds) p.wakeAt = time_ + p.waitSeconds;
    if (p.wait == WaitKind::UnscaledSeconds) p.wakeAt = unscaledTime_ + p.waitSeconds;
    // A sequence that suspends during frame 7 gets 8, so frame 7's own sequence phase passes over
    // it even if it was started earlier in that frame.
    if (p.wait == WaitKind::NextFrame) p.wakeFrame = frame_ + 1;
    if (e.handle.done() || e.cancelled) {
        retire(e);
        return;
    }
    schedule(e);
}

void World::schedule(SequenceEntry& e) {
    const auto& p = e.handle.promise();
    e.queued = true;
    auto push = [&e](std::vector<Timer>& heap, double at) {
        heap.push_back({at, e.id.value, &e});
        // std::greater turns the heap round, so the smallest timer is at the front and popDue can
        // stop at the first one that is not due.
        std::push_heap(heap.begin(), heap.end(), std::greater<>{});
    };
    switch (p.wait) {
        case WaitKind::Seconds:
            push(timers_, p.wakeAt);
            break;
        case WaitKind::UnscaledSeconds:
            push(unscaledTimers_, p.wakeAt);
            break;
        // A suspension that set no wait kind lands here too and comes due at the next collectDue.
        case WaitKind::None:
        case WaitKind::NextFrame:
            nextFrame_.push_back(&e);
            break;
    }
}

// The sequences due this frame, in start order. A stopped one leaves its queue here.
void World::collectDue(std::vector<SequenceEntry*>& due) {
    due.clear();
    auto take = [&](SequenceEntry* e) {
        e->queued = false;
        if (e->dead)
            sweep_ = true;
        else
            due.push_back(e);
    };
    auto popDue = [&](std::vector<Timer>& heap, double now) {
        // The tolerance lets a wait for 1.0 end at a clock of 0.9999995 instead of a whole frame
        // later.
        while (!heap.empty() && now + kTimeEpsilon >= heap.front().at) {
            SequenceEntry* e = heap.front().entry;
            std::pop_heap(heap.begin(), heap.end(), std::greater<>{});
            heap.pop_back();
            take(e);
        }
    };
    popDue(timers_, time_);
    popDue(unscaledTimers_, unscaledTime_);
    std::erase_if(nextFrame_, [&](SequenceEntry* e) {
        // dead is tested first, because a retired entry has an empty handle and its promise must
        // not be read.
        if (!e->dead && e->handle.promise().wait == WaitKind::NextFrame &&
            frame_ < e->handle.promise().wakeFrame)
            return false;
        take(e);
        return true;
    });
    // Ids grow with each start, so sorting by them merges the three queues into one start order.
    std::sort(due.begin(), due.end(), [](const SequenceEntry* a, const SequenceEntry* b) {
        return a->id.value < b->id.value;
    });
}

void World::stopSequence(SequenceId id) {
    for (auto& e : sequences_) {
        if (e->id == id && !e->dead) cancel(*e);
    }
}

void World::stopSequences(const Component& owner) {
    for (auto& e : sequences_) {
        if (e->owner == &owner && !e->dead) cancel(*e);
    }
}

// A sequence that was stopped from inside its own body counts as not running, even before it
// suspends.
bool World::sequenceRunning(const Component& owner, SequenceId id) const {
    if (!id) return false;
    for (const auto& e : sequences_)
        if (e->id == id) return e->owner == &owner && !e->dead && !e->cancelled;
    return false;
}

int World::runningSequences() const {
    int n = 0;
    for (auto& e : sequences_) n += e->dead ? 0 : 1;
    return n;
}

void World::resumeSequences() {
    // Hiding or destroying an owner stops its sequences at once; an object moved under a
    // hidden parent is caught here, before anything resumes.
    if (hierarchySeen_ != hierarchyVersion_) {
        hierarchySeen_ = hierarchyVersion_;
        for (auto& e : sequences_)
            if (!e->dead && (!e->ownerLife->alive || !e->owner->gameObject().activeInHierarchy()))
                retire(*e);
    }
    collectDue(due_);
    for (SequenceEntry* e : due_) {
        if (e->dead) continue;  // stopped by one resumed before it
        // Checked again for each entry, because a sequence resumed earlier in this loop may have
        // hidden or destroyed the owner.
        if (!e->ownerLife->alive || !e->owner->gameObject().activeInHierarchy()) {
            retire(*e);
            continue;
        }
        // Clears the previous wait, so that it is not timed a second time if the next suspension
        // sets none.
        e->handle.promise().wait = WaitKind::None;
        resumeEntry(*e);
    }
    // Some of these finished or were stopped while being resumed. due_ is emptied before the sweep
    // so it holds no pointer to an erased entry.
    for (SequenceEntry* e : due_) sweep_ |= e->dead;
    due_.clear();
    // Entries still filed in a queue stay until it lets go of them.
    if (!sweep_) return;
    sweep_ = false;
    std::erase_if(sequences_,
                  [](const std::unique_ptr<SequenceEntry>& e) { return e->dead && !e->queued; });
}

// Due on the scaled clock: called at time 3 with 0.5 seconds, it runs in the first runDelayed at
// about 3.5 or later.
void World::invoke(Component& owner, float seconds, std::function<void()> fn) {
    delayed_.push_back(DelayedCall{&owner, owner.life_, time_ + seconds, std::move(fn)});
}

// Due calls are moved out before any of them runs, so a function may call invoke or deactivate
// objects without disturbing this loop. They run in the order they were filed, not by due time.
void World::runDelayed() {
    std::vector<DelayedCall> due;
    for (auto it = delayed_.begin(); it != delayed_.end();) {
        if (time_ + kTimeEpsilon >= it->at) {
            due.push_back(std::move(*it));
            it = delayed_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& d : due)
        if (d.ownerLife->alive && d.owner->gameObject().activeInHierarchy()) d.fn();
}

// ---------------------------------------------------------------- destruction

void World::destroyNow(GameObject* object) {
    std::vector<GameObject*> subtree;
    forEachInTree(*object, [&](GameObject& o) {
        o.destroying_ = true;
        subtree.push_back(&o);
    });
    for (GameObject* o : subtree)
        for (auto& c : o->components_) {
            if (!c->life_->alive) continue;
            stopSequences(*c);
            std::erase_if(delayed_, [&](const DelayedCall& d) { return d.owner == c.get(); });
            if (c->enableNotified_) {
                c->enableNotified_ = false;
                c->onDisable();
            }
        }
    for (GameObject* o : subtree)
        for (auto& c : o->components_)
            if (c->life_->alive) c->onDestroy();
    for (GameObject* o : subtree) {
        for (auto& c : o->components_) {
            // Tokens go dead only after the last onDestroy, so Refs within the tree resolve during
            // the callbacks and answer null afterwards.
            c->life_->alive = false;
            delist(*c);
            std::erase(toStart_, c.get());  // freed below: never look at it again
        }
        o->life_->alive = false;
    }
    deadComponents_ = true;
    // kept_ holds raw pointers, so the entry must go before the root is freed.
    std::erase(kept_, object);
    std::unique_ptr<GameObject> owned;
    if (object->parent()) {
        owned = object->parent()->detachChild(object);
    } else {
        // From the back: tearing a scene down destroys its roots last-first.
        for (auto it = roots_.rbegin(); it != roots_.rend(); ++it)
            if (it->get() == object) {
                owned = std::move(*it);
                // A reverse iterator's base() points one past its element, so stepping once more
                // gives the forward iterator to the same root. Of three roots, rbegin() has base
                // 3, and the next one has base 2, the last index.
                roots_.erase(std::next(it).base());
                break;
            }
    }
    // owned goes out of scope here: the hierarchy is freed.
}

void World::flushDestroyed() {
    // Callbacks run by destroyNow may queue more objects, which the next round takes, up to 64
    // rounds per call.
    for (int guard = 0; guard < 64 && !toDestroy_.empty(); ++guard) {
        auto batch = std::move(toDestroy_);
        toDestroy_.clear();
        // If an ancestor earlier in the batch already took this object along, the Ref answers null
        // and it is skipped.
        for (auto& ref : batch)
            if (GameObject* o = ref.get()) destroyNow(o);
    }
    // Husks of components destroyed on their own.
    if (deadComponents_)
        for (auto& r : roots_)
            forEachInTree(*r, [](GameObject& o) {
                std::erase_if(o.components_,
                              [](const std::unique_ptr<Component>& c) { return !c->life_->alive; });
            });
    if (deadComponents_) compactComponents();
}

// Closes the gaps in components_ and renumbers the slots; delist relies on worldSlot_ matching the
// position. The callback lists are closed up separately by forEachLive.
void World::compactComponents() {
    std::erase(components_, nullptr);
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->worldSlot_ = i;
    deadComponents_ = false;
}

// ---------------------------------------------------------------- scenes

void World::registerScene(const std::string& name, SceneBuilder builder) {
    // Registering a name again replaces its builder but keeps its build index.
    if (!scenes_.count(name)) sceneOrder_.push_back(name);
    scenes_[name] = std::move(builder);
}

// Only notes the request; the switch happens in finishSceneLoad at the end of the step. When
// called several times before that, the last valid name wins.
bool World::loadScene(const std::string& name) {
    if (!scenes_.count(name)) {
        Log::error("unknown scene \"" + name + "\"");
        return false;
    }
    pendingScene_ = name;
    return true;
}

bool World::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        Log::error("no scene at build index " + std::to_string(buildIndex));
        return false;
    }
    return loadScene(sceneOrder_[static_cast<std::size_t>(buildIndex)]);
}

// Switches before returning, so pointers to objects outside the kept roots are dead afterwards.
bool World::loadSceneNow(const std::string& name) {
    if (!loadScene(name)) return false;
    finishSceneLoad();
    return true;
}

void World::finishSceneLoad() {
    if (pendingScene_.empty()) return;
    // The request is taken and cleared before callbacks and the builder run, so a loadScene call
    // made by them survives until the next finishSceneLoad.
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    // Collected first, because destroyNow removes entries from roots_ and would upset a loop over
    // it.
    std::vector<GameObject*> doomed;
    for (auto& r : roots_)
        if (std::find(kept_.begin(), kept_.end(), r.get()) == kept_.end())
            doomed.push_back(r.get());
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) destroyNow(*it);
    timedDestroy_.clear();
    templates_.clear();
    compactComponents();
    activeScene_ = name;
    scenes_[name](*this);
}

// ---------------------------------------------------------------- frame

void World::rebuildStages() {
    stages_.clear();
    for (auto& [type, sub] : subsystems_) stages_.push_back(sub.get());
    // A stable sort leaves subsystems of equal order in the sequence in which subsystems_ yields
    // them.
    std::stable_sort(stages_.begin(), stages_.end(),
                     [](Subsystem* a, Subsystem* b) { return a->order() < b->order(); });
}

template <class F>
void World::forEachLive(Callback list, unsigned idleBit, F&& f) {
    std::vector<Component*>& v = callbacks_[list];
    // The length is fixed up front, so components enlisted by a callback wait for the next pass.
    // Access is by index because such an addition may reallocate the vector.
    std::size_t n = v.size();
    bool holes = false;
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = v[i];
        if (!c) {
            holes = true;
            continue;
        }
        // Components not yet started are passed over, so a new one gets no fixedUpdate before its
        // start.
        if (!c->enableNotified_ || !c->started_ || c->owner_->destroying_) continue;
        f(*c);
        // The base callback marks itself idle the first time it runs: the component leaves.
        if (v[i] == c && (c->idleCallbacks_ & idleBit)) {
            // Reached only if the slot still holds this component, so one that was delisted during
            // its own callback is left alone.
            v[i] = nullptr;
            c->callbackSlot_[list] = kNoSlot;
            holes = true;
        }
    }
    if (!holes) return;
    // Gaps are closed only after the walk. From A, null, C the list becomes A, C, and C's slot
    // changes from 2 to 1.
    std::erase(v, nullptr);
    for (std::size_t i = 0; i < v.size(); ++i) v[i]->callbackSlot_[list] = i;
}

// Advances the world by one frame. dt is unscaled; timeScale affects delta_ and time_, and with
// them fixed steps, wait(), invoke and delayed destroys, but not waitUnscaled.
void World::step(float dt) {
    // A subsystem installed during a phase (a first collider spawned from a callback) joins
    // from the next frame on; this frame walks the list it started with.
    frameStages_ = stages_;
    ++frame_;
    unscaledDelta_ = dt;
    delta_ = dt * timeScale;
    unscaledTime_ += dt;
    time_ += delta_;

    for (auto* s : frameStages_) s->input(*this);

    // Fixed steps catch the fixed clock up with the frame clock.
    float frameDelta = delta_;
    // Runs zero or more times per frame. With both clocks at 0, a frame of 0.05 s runs two steps
    // of 0.02 and leaves 0.01 over; the next such frame reaches 0.10 and runs three.
    while (fixedTime_ + Time::fixedDeltaTime <= time_ + kTimeEpsilon) {
        fixedTime_ += Time::fixedDeltaTime;
        // Fixed callbacks see the fixed step as the frame delta; the real one is put back after
        // the loop.
        delta_ = Time::fixedDeltaTime;
        forEachLive(kFixedUpdate, Component::kIdleFixedUpdate,
                    [](Component& c) { c.fixedUpdate(); });
        for (auto* s : frameStages_) s->fixedStep(*this);
    }
    delta_ = frameDelta;

    ensureStarted();
    forEachLive(kUpdate, Component::kIdleUpdate, [](Component& c) { c.update(); });
    for (auto* s : frameStages_) s->afterUpdate(*this);
    runDelayed();
    resumeSequences();
    // A second round, so that components created during update, delayed calls or sequences are
    // started before lateUpdate.
    ensureStarted();
    forEachLive(kLateUpdate, Component::kIdleLateUpdate, [](Component& c) { c.lateUpdate(); });
    for (auto* s : frameStages_) s->afterLateUpdate(*this);

    for (auto it = timedDestroy_.begin(); it != timedDestroy_.end();) {
        if (time_ + kTimeEpsilon >= it->first) {
            // destroy only queues the object, so this loop has to come before flushDestroyed for
            // it to go in the same frame.
            if (GameObject* o = it->second.get()) destroy(o);
            it = timedDestroy_.erase(it);
        } else {
            ++it;
        }
    }
    flushDestroyed();
    // Loading comes after the update callbacks and the flush, and before render, so the new scene
    // is drawn in the frame that builds it.
    finishSceneLoad();

    for (auto* s : frameStages_) s->render(*this);
}

void World::run(float seconds, float dt) {
    // Rounds to the nearest whole frame instead of cutting off: 1.04 s at 0.1 s per frame gives 10
    // frames, and 1.06 s gives 11.
    const long frames = std::lround(seconds / dt);
    for (int i = 0; i < frames; ++i) step(dt);
}

}  // namespace eng
