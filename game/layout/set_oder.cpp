/*
 * Turns an object's height into its draw order and depth. A per-tag table says which pictures in
 * the object's tree to touch and how far each sits from the base order; reloadOrder and
 * sortingLayer walk the same tables. They share checkMove: sortingLayer sets it, and reloadOrder
 * reads it, so a reload during a move keeps the object lifted.
 */
#include "game/layout/set_oder.h"

#include <span>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "game/base/component_types.h"

VELMORA_GAME_COMPONENT(SetOder)

namespace {

// One picture of an object: up to two child indices leading to it (-1: none, so {-1, -1} is the
// object itself) and its offset from the base order.
struct Layer {
    // {0, 1} means child 0, then that child's child 1; the first -1 ends the walk.
    int path[2];
    int offset;
};

constexpr Layer kDatkhoa[] = {{{-1, -1}, 5}};
constexpr Layer kNha[] = {{{-1, -1}, 5}, {{0, -1}, 4}};
constexpr Layer kPets[] = {{{-1, -1}, 10}, {{0, -1}, 9}};
constexpr Layer kOdat[] = {{{-1, -1}, 4}, {{0, -1}, 5}};
constexpr Layer kCay[] = {{{-1, -1}, 7}, {{0, -1}, 8}, {{1, -1}, 6}};
constexpr Layer kDecor[] = {{{0, -1}, 6}, {{1, -1}, 5}};
constexpr Layer kPiece[] = {{{0, 0}, 6}, {{0, 1}, 5}};
constexpr Layer kFactory[] = {{{0, -1}, 3}, {{1, -1}, 2}};
// A coop: its barn and ground, four groups of animals, each drawn as a body with two pictures,
// then the front fence in front of them all.
constexpr Layer kChuong[] = {{{0, -1}, 4}, {{1, -1}, 3}, {{2, -1}, 6}, {{2, 0}, 5},  {{2, 1}, 5},
                             {{3, -1}, 7}, {{3, 0}, 6},  {{3, 1}, 6},  {{4, -1}, 8}, {{4, 0}, 7},
                             {{4, 1}, 7},  {{5, -1}, 9}, {{5, 0}, 8},  {{5, 1}, 8},  {{6, -1}, 10}};

std::span<const Layer> layersFor(std::string_view tag) {
    if (tag == "datkhoa") return kDatkhoa;
    if (tag == "nha" || tag == "rac") return kNha;  // debris without children has only its own
    if (tag == "pets") return kPets;
    if (tag == "odat" || tag == "odat2" || tag == "odat3" || tag == "odat-khoa") return kOdat;
    if (tag == "cay") return kCay;
    if (tag == "gieng" || tag == "trangtri") return kDecor;
    if (tag == "hangraoInstan" || tag == "roadInstan") return kPiece;
    if (tag == "chuong") return kChuong;
    for (std::string_view f : {"nhamay", "maythucan", "maysua", "thomay", "lonuong", "nuongthit",
                               "douong", "thucong", "daubep", "nhakho"})
        if (tag == f) return kFactory;
    // A tag without a table gets an empty span: its depth is still set, but no picture changes.
    return {};
}

// Null when a child on the path is missing or the object reached has no renderer. Callers skip
// null, so a table may list more children than an object has.
eng::SpriteRenderer* rendererAt(const eng::GameObject& root, const int (&path)[2]) {
    const eng::GameObject* o = &root;
    for (int i : path) {
        if (i < 0) break;
        if (static_cast<std::size_t>(i) >= o->childCount()) return nullptr;
        o = o->child(static_cast<std::size_t>(i));
    }
    return o->getComponent<eng::SpriteRenderer>();
}

void setDepth(eng::GameObject& o, float z) {
    eng::Vec3 p = o.transform().position();
    o.transform().setPosition({p.x, p.y, z});
}

}  // namespace

void SetOder::fields(eng::FieldVisitor& v) {
    v("order", order);
    v("checkMove", checkMove);
}

void SetOder::start() {
    reloadOrder();
}

int SetOder::orderFor(float y) {
    // The cast drops the fraction: y = -2.5 gives 25 and y = 1.24 gives -12, so objects less than
    // 0.1 apart can share a base order.
    return static_cast<int>(y * -10.0f);
}

void SetOder::reloadOrder() {
    eng::GameObject& o = gameObject();
    const float y = o.transform().position().y;
    order = orderFor(y);
    // Debris at height 3 gets depth 2, where another object at that height gets 3.
    setDepth(o, checkMove ? kLiftedZ : (o.tag == "rac" ? y - 1.0f : y));
    for (const Layer& layer : layersFor(o.tag))
        if (eng::SpriteRenderer* r = rendererAt(o, layer.path))
            r->setSortingOrder(order + layer.offset);
}

void SetOder::sortingLayer(const std::string& nameLayer) {
    eng::GameObject& o = gameObject();
    // Only the flag, depth and layer change here; after the height has changed, reloadOrder must
    // run to renew the order.
    checkMove = nameLayer == "move";
    setDepth(o, checkMove ? kLiftedZ : o.transform().position().y);
    // Debris stops here, so its pictures stay on the sorting layer they have.
    if (o.tag == "rac") return;
    for (const Layer& layer : layersFor(o.tag))
        if (eng::SpriteRenderer* r = rendererAt(o, layer.path)) r->setSortingLayer(nameLayer);
}
