// Cost of one fixed physics step with a farm-sized scene: colliders laid out on a grid (boxes,
// circles and diamonds), some of them carried by moving bodies that sweep across the others.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace {

struct OverlapCounter : eng::ComponentT<OverlapCounter> {
    static constexpr const char* kTypeName = "OverlapCounter";
    long stays = 0, exits = 0;
    void onOverlapStay(eng::Collider2D&) override { ++stays; }
    void onOverlapExit(eng::Collider2D&) override { ++exits; }
};

void addShape(eng::GameObject& o, int kind) {
    switch (kind % 3) {
        case 0:
            o.addComponent<eng::BoxCollider2D>()->size = {0.9f, 0.9f};
            break;
        case 1:
            o.addComponent<eng::CircleCollider2D>()->radius = 0.45f;
            break;
        default:
            o.addComponent<eng::PolygonCollider2D>()->setPoints(
                {{0, -0.45f}, {0.45f, 0}, {0, 0.45f}, {-0.45f, 0}});
    }
}

// range(0): colliders in all; range(1): how many of them are carried by moving bodies.
void BM_FixedStep(benchmark::State& state) {
    const int total = static_cast<int>(state.range(0));
    const int moving = static_cast<int>(state.range(1));
    eng::World world;
    auto& physics = world.install<eng::Physics2D>();
    const int side = static_cast<int>(std::ceil(std::sqrt(total - moving)));
    for (int i = 0; i < total - moving; ++i) {
        auto* o = world.createObject("static");
        const int row = i / side;
        o->transform().localPosition = {static_cast<float>(i % side), static_cast<float>(row)};
        addShape(*o, i);
        o->addComponent<OverlapCounter>();
    }
    std::vector<eng::GameObject*> bodies;
    for (int i = 0; i < moving; ++i) {
        auto* o = world.createObject("body");
        o->transform().localPosition = {static_cast<float>((i * 7) % side),
                                        static_cast<float>((i * 13) % side)};
        addShape(*o, i);
        o->addComponent<eng::Rigidbody2D>();
        o->addComponent<OverlapCounter>();
        bodies.push_back(o);
    }
    long steps = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            eng::Vec3 p = bodies[i]->transform().localPosition;
            p.x += 0.05f;
            if (p.x > static_cast<float>(side)) p.x = 0;
            bodies[i]->transform().localPosition = p;
        }
        physics.fixedStep(world);
        ++steps;
    }
    state.counters["pairs"] = static_cast<double>(physics.overlappingPairs());
    state.counters["colliders"] = static_cast<double>(physics.colliderCount());
    state.SetItemsProcessed(steps);
}
// A tenth moving, as the brief load; and one dragged tool over a full farm, the common case.
BENCHMARK(BM_FixedStep)
    ->Args({1000, 100})
    ->Args({5000, 500})
    ->Args({10000, 1000})
    ->Args({5000, 1})
    ->Args({5000, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
