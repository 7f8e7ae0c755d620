#pragma once
// 2D overlap reporting and queries. Every fixed step it finds the overlapping collider pairs in
// which at least one collider belongs to a Rigidbody2D (on its object or a parent) and calls
// onOverlapStay(other) on every enabled component of both objects; when a pair ends —
// separation, a collider disabled, its object deactivated or destroyed — each live side gets
// onOverlapExit(other) exactly once. Pairs are visited in the order their colliders
// registered, so a run is repeatable.
//
// A pair ended by unregistering a collider (disable, deactivate, destroy) is reported at once,
// while the leaving collider still exists; the side that is going away is not called. Objects
// marked for destruction stop taking part at the next step.
//
// Only colliders whose objects moved (or that joined) since the last step are looked at again;
// the others keep their shapes. A collider's own shape fields (size, radius, offset) are read
// when it joins and when its object moves: change them before enabling it, or call
// Collider2D::shapeChanged(). Queries see every move made before them.
#include <cstdint>
#include <limits>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/subsystem.h"
#include "engine/core/world.h"
#include "engine/physics/pose2d.h"
#include "engine/physics/shape2d.h"
#include "engine/physics/spatial_grid.h"

namespace eng {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D : public Subsystem, public TransformWatcher {
  public:
    static constexpr float kDefaultCellSize = 2.0f;

    Physics2D();
    ~Physics2D() override;
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    void installed(World& world) override;
    void fixedStep(World&) override;
    void moved(GameObject& object) override { moved_.emplace_back(&object); }

    // The nearest collider on the layer (any layer when empty) that the ray enters within
    // maxDistance; a ray that starts inside a collider hits it at distance 0.
    RaycastHit2D raycast(Vec2 origin, Vec2 direction,
                         float maxDistance = std::numeric_limits<float>::infinity(),
                         std::string_view layer = {});
    // Colliders on the layer (any layer when empty) containing the point, in registration order.
    std::vector<Collider2D*> overlapPoint(Vec2 point, std::string_view layer = {});
    // Re-reads every collider's transform and shape now.
    void syncTransforms();
    // Reads the shape of one collider again at the next step or query.
    void shapeChanged(Collider2D& c);

    float cellSize() const { return grid_.cellSize(); }
    void setCellSize(float size);
    std::size_t colliderCount() const { return entries_.size() - freeSlots_.size(); }
    std::size_t bodyCount() const { return bodies_.size(); }
    std::size_t overlappingPairs() const;

    // Called by the components as they enable and disable.
    void add(Collider2D& c);
    void remove(Collider2D& c);
    void add(Rigidbody2D& b);
    void remove(Rigidbody2D& b);

  private:
    friend class Collider2D;  // a collider freed without being disabled leaves silently
    struct Entry {
        Collider2D* collider = nullptr;  // null: free slot
        std::uint64_t serial = 0;
        Shape2D shape;
        CellRange cells;
        bool filed = false;       // in the grid under `cells`
        bool takesPart = false;   // active, enabled, not being destroyed
        bool inBodyList = false;  // in bodySlots_
        bool everyStep = false;   // its shape follows more than its transform: refreshed always
        std::uint32_t pairs = 0;  // overlapping pairs it is in: none, and leaving costs nothing
        const GameObject* body = nullptr;
        std::uint64_t bodyBodies = ~0ull, bodyHierarchy = ~0ull;  // versions `body` was found at
        Pose2D pose;                                              // what the shape was built from
        std::vector<float> inputs;
    };
    struct Candidate {
        std::uint64_t lo, hi;  // serials, lo < hi
        Collider2D *a, *b;     // a has serial lo
        bool operator<(const Candidate& o) const { return lo != o.lo ? lo < o.lo : hi < o.hi; }
    };
    struct Pair {
        std::uint64_t lo, hi;
        Ref<Collider2D> a, b;
        bool ended = false;  // ended by an unregistration while the step was calling out
    };

    void refreshEntry(std::uint32_t slot);
    // Refreshes what moved or joined since the last look; everything after a body change.
    void syncMoved();
    void refreshTree(const GameObject& object);
    void rebuildBodySlots();
    void syncBodies();
    void syncIfStale();
    void findPairs(std::vector<Candidate>& out);
    const GameObject* attachedBody(const GameObject& object) const;
    void remove(Collider2D& c, bool notifyExits);
    // Calls every enabled component of the collider's object, while that object is live and
    // active and `other` still exists.
    static void notify(const Ref<Collider2D>& self, const Ref<Collider2D>& other, bool exit);
    static bool stillPaired(const Pair& p, Collider2D*& a, Collider2D*& b);
    // Counts a pair that ended off its sides' entries.
    void unpair(const Pair& p);
    void unpairSide(const Ref<Collider2D>& side, std::uint64_t serial);

    std::vector<Entry> entries_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> stamps_;
    std::uint32_t stamp_ = 0;
    std::vector<std::uint32_t> bodySlots_;
    bool bodySlotsStale_ = true;
    std::vector<std::uint32_t> fresh_;               // joined or changed shape since the last look
    std::vector<std::uint32_t> everyStep_;           // entries refreshed at every look
    std::vector<Ref<GameObject>> moved_, movedNow_;  // told by the world, not looked at yet
    std::vector<Rigidbody2D*> bodies_;
    std::uint64_t bodiesVersion_ = 0, bodiesSynced_ = ~0ull;
    std::unordered_set<const GameObject*> bodyObjects_;
    std::vector<const GameObject*> bodyList_;
    std::vector<Pair> active_;  // sorted by (lo, hi)
    // Places in active_ by the higher serial, made when a removal first needs them after a step.
    std::vector<std::uint32_t> byHi_;
    bool byHiStale_ = true;
    std::vector<Candidate> candidates_;
    std::vector<float> inputs_;  // scratch
    SpatialGrid grid_{kDefaultCellSize};
    std::uint64_t nextSerial_ = 1;
    World* world_ = nullptr;  // the world it is installed on: its frames and hierarchy
    std::uint64_t hierarchyVersion() const;
};

}  // namespace eng
