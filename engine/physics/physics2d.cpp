/*
 * Keeps one entry per registered collider, files its shape in a grid, and answers overlap steps
 * and queries from that. Colliders that join, move or change shape are only queued in fresh_ and
 * moved_, which syncMoved drains before a step or query reads the grid. fixedStep then finds
 * candidate pairs, merges them with active_, and reports exits before stays. Callbacks may
 * unregister colliders midway, so pairs hold Refs plus serials, and remove marks pairs as ended
 * instead of erasing them. Slots are reused but serials are not, so a serial identifies one
 * registration.
 */
#include "engine/physics/physics2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/pose2d.h"
#include "engine/physics/rigidbody2d.h"

namespace eng {

namespace {
bool onLayer(const Collider2D& c, std::string_view layer) {
    return layer.empty() || c.layer() == layer;
}
bool usable(const Collider2D& c) {
    const GameObject& o = c.gameObject();
    return c.enabled() && o.activeInHierarchy() && !o.isDestroying();
}
}  // namespace

Physics2D::Physics2D() = default;

std::uint64_t Physics2D::hierarchyVersion() const {
    return world_ ? world_->hierarchyVersion() : 0;
}

void Physics2D::installed(World& world) {
    world_ = &world;
    world.watchTransforms(this);
}

// Colliders and bodies may outlive this object; clearing their physics_ keeps a later disable or
// destructor from calling back into it.
Physics2D::~Physics2D() {
    if (world_) world_->unwatchTransforms(this);
    for (auto& e : entries_)
        if (e.collider) e.collider->physics_ = nullptr;
    for (auto* b : bodies_) b->physics_ = nullptr;
}

// ---------------------------------------------------------------- registration

void Physics2D::add(Collider2D& c) {
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        // The vector may reallocate here, so an Entry reference must not be held across add.
        // stamps_ grows alongside because both are indexed by slot.
        slot = static_cast<std::uint32_t>(entries_.size());
        entries_.emplace_back();
        stamps_.push_back(0);
    }
    Entry& e = entries_[slot];
    // A blank entry clears filed and the body versions, so the next refresh looks up the body and
    // builds the shape whatever the slot held before.
    e = Entry{};
    e.collider = &c;
    e.serial = nextSerial_++;
    c.physics_ = this;
    c.slot_ = slot;
    c.serial_ = e.serial;
    e.everyStep = !c.followsTransform();
    if (e.everyStep) everyStep_.push_back(slot);
    // Filed at the next sync, which comes before any step or query: a scene adding thousands
    // of colliders and bodies looks the bodies up once, not once per collider.
    fresh_.push_back(slot);
}

// Only queues the slot. A duplicate is harmless: the second refresh finds the same pose and inputs
// and returns early.
void Physics2D::shapeChanged(Collider2D& c) {
    if (c.physics_ == this) fresh_.push_back(c.slot_);
}

void Physics2D::remove(Collider2D& c) {
    remove(c, true);
}

// Frees the entry, then ends its pairs and, if asked, tells both sides. With notifyExits false, as
// from the collider's destructor, no callback runs and no Ref to the dying collider is made.
void Physics2D::remove(Collider2D& c, bool notifyExits) {
    if (c.physics_ != this) return;
    std::uint32_t slot = c.slot_;
    std::uint64_t serial = c.serial_;
    Entry& e = entries_[slot];
    // The grid needs the range the slot was filed under, so this must come before the entry is
    // reset.
    if (e.filed) grid_.remove(slot, e.cells);
    if (e.inBodyList) bodySlotsStale_ = true;
    if (e.everyStep) std::erase(everyStep_, slot);
    const std::uint32_t pairCount = e.pairs;
    e = Entry{};
    // The slot may still be listed in fresh_ or bodySlots_: syncMoved skips a slot without a
    // collider, and bodySlotsStale_ forces a rebuild before the next pair search.
    freeSlots_.push_back(slot);
    c.physics_ = nullptr;
    c.serial_ = 0;
    if (pairCount == 0) return;  // a scene tearing down its thousands of still colliders

    std::vector<Pair> ended;
    // Its pairs as the lower serial sit together (active_ is sorted by it); those as the higher
    // one are found through an index by the higher serial. Ended pairs stay in place until the
    // next step drops them, so a scene tearing down its colliders never shifts the list.
    std::uint32_t left = pairCount;
    // Copies the pair before marking it, so the callbacks below run from a local list once all
    // marks and counts are settled.
    auto end = [&](Pair& p) {
        ended.push_back(p);
        p.ended = true;
        unpairSide(p.lo == serial ? p.b : p.a, p.lo == serial ? p.hi : p.lo);
        --left;
    };
    // With lo values 1, 1, 3, 3, 5 and serial 3, the scan starts at index 2 and stops at the 5, or
    // sooner once left reaches 0.
    auto first = std::lower_bound(active_.begin(), active_.end(), serial,
                                  [](const Pair& p, std::uint64_t s) { return p.lo < s; });
    for (auto it = first; it != active_.end() && it->lo == serial && left > 0; ++it)
        if (!it->ended) end(*it);
    if (left > 0) {
        if (byHiStale_) {
            byHi_.resize(active_.size());
            for (std::size_t i = 0; i < active_.size(); ++i)
                byHi_[i] = static_cast<std::uint32_t>(i);
            // For pairs (1,4), (1,5), (2,4) the higher serials are 4, 5, 4, so byHi_ lists places
            // 0 and 2 before place 1, and removing serial 4 reaches both without scanning the
            // whole list.
            std::sort(byHi_.begin(), byHi_.end(), [this](std::uint32_t a, std::uint32_t b) {
                return active_[a].hi < active_[b].hi;
            });
            byHiStale_ = false;
        }
        auto at = std::lower_bound(
            byHi_.begin(), byHi_.end(), serial,
            [this](std::uint32_t i, std::uint64_t s) { return active_[i].hi < s; });
        for (; at != byHi_.end() && active_[*at].hi == serial && left > 0; ++at)
            if (!active_[*at].ended) end(active_[*at]);
    }
    if (!notifyExits) return;
    Ref<Collider2D> self(&c);
    for (const Pair& p : ended) {
        // Lower registration first, as for every other callback.
        notify(p.lo == serial ? self : p.a, p.lo == serial ? p.b : self, true);
        notify(p.lo == serial ? p.b : self, p.lo == serial ? self : p.a, true);
    }
}

std::size_t Physics2D::overlappingPairs() const {
    return static_cast<std::size_t>(
        std::count_if(active_.begin(), active_.end(), [](const Pair& p) { return !p.ended; }));
}

void Physics2D::add(Rigidbody2D& b) {
    b.physics_ = this;
    bodies_.push_back(&b);
    ++bodiesVersion_;
}

// The reverse search needs std::next(it).base() for the erase, since base() alone points one past
// the match. The version bump makes the next sync look up every collider's body again.
void Physics2D::remove(Rigidbody2D& b) {
    if (b.physics_ != this) return;
    b.physics_ = nullptr;
    // From the back: a scene tearing down removes its bodies last-first.
    if (auto it = std::find(bodies_.rbegin(), bodies_.rend(), &b); it != bodies_.rend())
        bodies_.erase(std::next(it).base());
    ++bodiesVersion_;
}

void Physics2D::setCellSize(float size) {
    // Written this way round so that NaN is refused along with zero and negative sizes.
    if (!(size > 0)) return;
    grid_.reset(size);
    for (std::uint32_t slot = 0; slot < entries_.size(); ++slot) {
        // Clearing filed makes refreshEntry build and insert the shape anew; otherwise it would
        // return early for a collider that has not moved.
        entries_[slot].filed = false;
        if (entries_[slot].collider) refreshEntry(slot);
    }
    bodySlotsStale_ = true;
}

// ---------------------------------------------------------------- shapes

const GameObject* Physics2D::attachedBody(const GameObject& object) const {
    if (bodyObjects_.empty()) return nullptr;
    // A few bodies (the usual dragged tool) are cheaper to scan than to hash.
    bool scan = bodyObjects_.size() <= 8;
    // Starts at the object itself and climbs, so the nearest body wins over one higher up.
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (scan ? std::find(bodyList_.begin(), bodyList_.end(), o) != bodyList_.end()
                 : bodyObjects_.count(o) != 0)
            return o;
    }
    return nullptr;
}

// Brings one slot up to date in three stages, each skipped while its key is unchanged: the body
// lookup by body and hierarchy versions, the shape by pose and inputs, the grid filing by cell
// range. The slot must hold a collider.
void Physics2D::refreshEntry(std::uint32_t slot) {
    Entry& e = entries_[slot];
    const Collider2D& c = *e.collider;
    const bool wasInList = e.inBodyList;
    // Set ahead of the early returns, since an object can stop being usable without moving.
    e.takesPart = usable(c);
    if (e.bodyBodies != bodiesVersion_ || e.bodyHierarchy != hierarchyVersion()) {
        syncBodies();
        e.body = attachedBody(c.gameObject());
        e.bodyBodies = bodiesVersion_;
        e.bodyHierarchy = hierarchyVersion();
    }
    e.inBodyList = e.body && e.takesPart;
    if (e.inBodyList != wasInList) bodySlotsStale_ = true;
    Pose2D pose = worldPose(c.gameObject());
    inputs_.clear();
    c.shapeInputs(inputs_);
    if (e.filed && pose == e.pose && inputs_ == e.inputs) return;  // nothing moved or changed
    e.pose = pose;
    e.inputs = inputs_;
    c.buildShape(pose, e.shape);
    CellRange cells = grid_.rangeOf(e.shape.bounds);
    // A small move within the same cells changes the shape but needs no refiling.
    if (e.filed && cells == e.cells) return;
    if (e.filed) grid_.remove(slot, e.cells);
    grid_.insert(slot, cells);
    e.cells = cells;
    e.filed = true;
}

// Rebuilds the set and its flat copy together: attachedBody scans bodyList_ for up to 8 bodies and
// hashes into bodyObjects_ beyond that.
void Physics2D::syncBodies() {
    // Bodies join on enable and leave on disable, so the set only changes with them.
    if (bodiesSynced_ == bodiesVersion_) return;
    bodyObjects_.clear();
    for (auto* b : bodies_)
        if (b->isActiveAndEnabled()) bodyObjects_.insert(&b->gameObject());
    bodyList_.assign(bodyObjects_.begin(), bodyObjects_.end());
    bodiesSynced_ = bodiesVersion_;
}

// Every occupied slot is refreshed below, so fresh_ is dropped unread and moved_ is walked only to
// report its objects as seen.
void Physics2D::syncTransforms() {
    syncBodies();
    for (const Ref<GameObject>& r : moved_)
        if (GameObject* o = r.get()) world_->seenMoved(*o, this);
    moved_.clear();
    fresh_.clear();
    for (std::uint32_t slot = 0; slot < entries_.size(); ++slot)
        if (entries_[slot].collider) refreshEntry(slot);
    rebuildBodySlots();
}

void Physics2D::rebuildBodySlots() {
    bodySlots_.clear();
    for (std::uint32_t slot = 0; slot < entries_.size(); ++slot)
        if (entries_[slot].collider && entries_[slot].inBodyList) bodySlots_.push_back(slot);
    bodySlotsStale_ = false;
}

// A parent's move changes the world poses of its descendants, so the whole subtree is refreshed;
// colliders not registered here are skipped.
void Physics2D::refreshTree(const GameObject& object) {
    for (const auto& component : object.components())
        if (component->hasRole(Component::kColliderRole))
            if (auto* c = static_cast<Collider2D*>(component.get()); c->physics_ == this)
                refreshEntry(c->slot_);
    for (const auto& child : object.children()) refreshTree(*child);
}

void Physics2D::syncMoved() {
    // A body that joined or left changes which colliders report: look at all of them.
    if (bodiesSynced_ != bodiesVersion_) return syncTransforms();
    // A queued collider may have left since, leaving its slot empty or reused by a newcomer.
    for (std::uint32_t slot : fresh_)
        if (entries_[slot].collider) refreshEntry(slot);
    fresh_.clear();
    // Told objects are looked at once; a move made while refreshing tells again.
    movedNow_.swap(moved_);
    for (const Ref<GameObject>& r : movedNow_)
        if (GameObject* o = r.get()) world_->seenMoved(*o, this);
    for (const Ref<GameObject>& r : movedNow_)
        if (GameObject* o = r.get()) refreshTree(*o);
    movedNow_.clear();
    // No null check is needed: remove erases a slot from everyStep_ along with its collider.
    for (std::uint32_t slot : everyStep_) refreshEntry(slot);
    if (bodySlotsStale_) rebuildBodySlots();
}

void Physics2D::syncIfStale() {
    syncMoved();
}

// ---------------------------------------------------------------- overlaps

void Physics2D::findPairs(std::vector<Candidate>& out) {
    // Searches only from colliders that belong to a body, so two colliders without one are never
    // compared. The stamp marks slots already seen in the current search, because a collider filed
    // in several cells can come up more than once.
    out.clear();
    for (std::uint32_t i : bodySlots_) {
        const Entry& e = entries_[i];
        if (++stamp_ == 0) {  // wrapped: old marks could collide with the new value
            std::fill(stamps_.begin(), stamps_.end(), 0);
            stamp_ = 1;
        }
        // Marking its own slot keeps a collider from being tested against itself.
        stamps_[i] = stamp_;
        grid_.query(e.cells, [&](std::uint32_t j) {
            if (stamps_[j] == stamp_) return;
            stamps_[j] = stamp_;
            const Entry& o = entries_[j];
            // Colliders under the same body never pair with each other.
            if (!o.collider || !o.takesPart || o.body == e.body) return;
            // When both have bodies, each finds the other; for serials 3 and 7 only the search
            // from 3 reports the pair.
            if (o.body && o.serial < e.serial) return;  // that side's query reports it
            if (!e.shape.bounds.overlaps(o.shape.bounds)) return;
            if (&o.collider->gameObject() == &e.collider->gameObject()) return;
            if (!overlaps(e.shape, o.shape)) return;
            // Marked for destruction since it was filed: out from this step on.
            if (o.collider->gameObject().isDestroying() || e.collider->gameObject().isDestroying())
                return;
            if (e.serial < o.serial)
                out.push_back(Candidate{e.serial, o.serial, e.collider, o.collider});
            else
                out.push_back(Candidate{o.serial, e.serial, o.collider, e.collider});
        });
    }
    // fixedStep walks this list in step with active_, so both must be in (lo, hi) order.
    std::sort(out.begin(), out.end());
}

// The serial check passes over a collider that has left, or has left and registered again, since
// its new entry started counting from zero.
void Physics2D::unpairSide(const Ref<Collider2D>& side, std::uint64_t serial) {
    Collider2D* c = side.get();
    if (c && c->physics_ == this && c->serial_ == serial && entries_[c->slot_].pairs > 0)
        --entries_[c->slot_].pairs;
}

void Physics2D::unpair(const Pair& p) {
    unpairSide(p.a, p.lo);
    unpairSide(p.b, p.hi);
}

// A live Ref is not enough: a collider disabled and enabled again has a new serial and no longer
// belongs to the old pair.
bool Physics2D::stillPaired(const Pair& p, Collider2D*& a, Collider2D*& b) {
    a = p.a.get();
    b = p.b.get();
    return a && b && a->serial_ == p.lo && b->serial_ == p.hi;
}

void Physics2D::fixedStep(World&) {
    syncMoved();
    // Nothing can overlap without a body.
    if (bodies_.empty() && active_.empty()) return;
    findPairs(candidates_);

    // Merge with the pairs of the last step: kept pairs keep their references, pairs that are
    // not there any more end.
    std::vector<Pair> now, ended;
    now.reserve(candidates_.size());
    auto old = active_.begin();
    // Old pairs (1,2), (1,5), (3,4) against candidates (1,5), (2,3): (1,2) ends, (1,5) is kept,
    // (2,3) is new, and (3,4) ends after the loop.
    for (const Candidate& c : candidates_) {
        while (old != active_.end() && (old->lo < c.lo || (old->lo == c.lo && old->hi < c.hi)))
            ended.push_back(std::move(*old++));
        if (old != active_.end() && old->lo == c.lo && old->hi == c.hi) {
            now.push_back(std::move(*old++));
        } else {
            now.push_back(Pair{c.lo, c.hi, Ref<Collider2D>(c.a), Ref<Collider2D>(c.b)});
            ++entries_[c.a->slot_].pairs;
            ++entries_[c.b->slot_].pairs;
        }
    }
    while (old != active_.end()) ended.push_back(std::move(*old++));
    // Put in place before any callback, so a collider leaving from one finds this step's pairs.
    // The places in byHi_ refer to the old list and must be remade.
    active_ = std::move(now);
    byHiStale_ = true;
    // Counts are settled before the callbacks, since remove uses them to decide how many pairs to
    // look for. Pairs already marked ended were counted off by remove.
    for (const Pair& p : ended)
        if (!p.ended) unpair(p);

    // These pairs are out of active_, so a collider leaving from one of these callbacks does
    // not tell them again: each side is told here while it is alive.
    for (const Pair& p : ended) {
        if (p.ended) continue;  // told when its collider left
        notify(p.a, p.b, true);
        notify(p.b, p.a, true);
    }
    // remove only marks pairs in active_, so p stays valid through both calls. After the first
    // call the flag and serials are checked again, because that callback may have ended the pair.
    for (std::size_t i = 0; i < active_.size(); ++i) {
        const Pair& p = active_[i];
        Collider2D *a, *b;
        if (p.ended || !stillPaired(p, a, b)) continue;
        notify(p.a, p.b, false);
        if (!p.ended && stillPaired(p, a, b)) notify(p.b, p.a, false);
    }
    std::erase_if(active_, [](const Pair& p) { return p.ended; });
    byHiStale_ = true;
}

// Both Refs and the component list are read afresh on each turn, since a callback can destroy
// either object or change the list.
void Physics2D::notify(const Ref<Collider2D>& self, const Ref<Collider2D>& other, bool exit) {
    for (std::size_t i = 0;; ++i) {
        Collider2D* s = self.get();
        Collider2D* o = other.get();
        if (!s || !o) return;
        GameObject& object = s->gameObject();
        if (object.isDestroying() || !object.activeInHierarchy()) return;
        if (i >= object.components().size()) return;
        Component* c = object.components()[i].get();
        if (!c->handlesOverlap(exit) || !c->enabled() || !c->life()->alive) continue;
        if (exit)
            c->onOverlapExit(*o);
        else
            c->onOverlapStay(*o);
    }
}

// ---------------------------------------------------------------- queries

RaycastHit2D Physics2D::raycast(Vec2 origin, Vec2 direction, float maxDistance,
                                std::string_view layer) {
    RaycastHit2D hit;
    float len = direction.length();
    // A zero direction or a negative or NaN maxDistance gives an empty hit; a maxDistance of zero
    // is accepted.
    if (len == 0 || !(maxDistance >= 0)) return hit;
    Vec2 d = direction * (1.0f / len);
    syncIfStale();

    // An infinite ray has no finite box, so its range stays flagged oversize. A finite one uses
    // the box around its ends: from (0,0) along (3,4) with maxDistance 10, d is (0.6, 0.8) and the
    // box reaches (6, 8).
    CellRange cells;
    cells.oversize = true;
    if (std::isfinite(maxDistance)) {
        Vec2 end = origin + d * maxDistance;
        cells = grid_.rangeOf({{std::min(origin.x, end.x), std::min(origin.y, end.y)},
                               {std::max(origin.x, end.x), std::max(origin.y, end.y)}});
    }
    std::uint64_t bestSerial = 0;
    if (++stamp_ == 0) {
        std::fill(stamps_.begin(), stamps_.end(), 0);
        stamp_ = 1;
    }
    grid_.query(cells, [&](std::uint32_t j) {
        if (stamps_[j] == stamp_) return;
        stamps_[j] = stamp_;
        const Entry& e = entries_[j];
        // Tests the live state, not takesPart, which dates from the entry's last refresh.
        if (!e.collider || !usable(*e.collider) || !onLayer(*e.collider, layer)) return;
        auto t = eng::raycast(e.shape, origin, d, maxDistance);
        if (!t) return;
        // Grid order is not registration order, so equal distances go to the lower serial to keep
        // the answer repeatable.
        if (hit.collider && (*t > hit.distance || (*t == hit.distance && e.serial > bestSerial)))
            return;
        hit.collider = e.collider;
        hit.distance = *t;
        hit.point = origin + d * *t;
        bestSerial = e.serial;
    });
    return hit;
}

std::vector<Collider2D*> Physics2D::overlapPoint(Vec2 point, std::string_view layer) {
    syncIfStale();
    std::vector<std::pair<std::uint64_t, Collider2D*>> found;
    CellRange cells = grid_.rangeOf({point, point});
    grid_.query(cells, [&](std::uint32_t j) {
        const Entry& e = entries_[j];
        if (!e.collider || !usable(*e.collider) || !onLayer(*e.collider, layer)) return;
        if (containsPoint(e.shape, point)) found.emplace_back(e.serial, e.collider);
    });
    // Serials are unique, so the sort gives registration order and never falls back on comparing
    // pointers.
    std::sort(found.begin(), found.end());
    std::vector<Collider2D*> out;
    for (auto& f : found) out.push_back(f.second);
    return out;
}

}  // namespace eng
