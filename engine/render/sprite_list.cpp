/*
 * Keeps a world's sprites and their records in two arrays that share an index, which each sprite
 * also stores. Joining appends to both; leaving moves the last entry into the gap, so an index can
 * change and says nothing about draw order.
 */
#include "engine/render/sprite_list.h"

#include "engine/core/world.h"
#include "engine/render/registry.h"
#include "engine/render/sprite_renderer.h"

namespace eng {

SpriteList& SpriteList::of(World& world) {
    return world.state<SpriteList>();
}

void SpriteList::join(World& world, SpriteRenderer& sprite) {
    if (sprite.list_) return;
    sprite.list_ = this;
    sprite.index_ = static_cast<std::uint32_t>(items_.size());
    // A sprite that leaves and joins again gets a new, higher number.
    sprite.seq_ = ++world.state<RegistrationCount>().last;
    items_.push_back(&sprite);
    records_.emplace_back();
}

void SpriteList::leave(SpriteRenderer& sprite) {
    SpriteList* list = sprite.list_;
    if (!list) return;
    const std::uint32_t i = sprite.index_;
    SpriteRenderer* last = list->items_.back();
    // Removing A from A, B, C gives C, B, and C's index becomes 0. A sprite that is itself last is
    // assigned to itself, then popped.
    list->items_[i] = last;
    list->records_[i] = list->records_.back();
    last->index_ = i;
    list->items_.pop_back();
    list->records_.pop_back();
    sprite.list_ = nullptr;
}

void SpriteList::markStale(SpriteRenderer& sprite) {
    if (sprite.list_) sprite.list_->records_[sprite.index_].stale = true;
}

void SpriteList::markAllStale() {
    for (SpriteRecord& r : records_) r.stale = true;
}

const std::string* SpriteList::intern(std::string_view name) {
    // Nodes of a std::set never move, so pointers handed out earlier stay valid as names are
    // added.
    auto it = names_.find(name);
    if (it == names_.end()) it = names_.emplace(name).first;
    return &*it;
}

}  // namespace eng
