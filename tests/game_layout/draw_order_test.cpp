// Draw order: lower on the map covers higher, per-kind offsets, and the lift while moving.
#include "engine/render/sprite_renderer.h"
#include "game/layout/set_oder.h"
#include "tests/game_layout/layout_fixture.h"

namespace layout_test {
namespace {

// An object with a renderer on itself and on each child (and grandchild) the tree asks for.
eng::GameObject* makeTree(eng::World& world, const std::string& tag, float y, int children,
                          int grandchildren) {
    eng::GameObject* o = world.createObject(tag);
    // The tag is what picks the offsets in SetOder, so it has to be set before reloadOrder() runs.
    o->tag = tag;
    o->transform().localPosition = {0, y, 0};
    o->addComponent<eng::SpriteRenderer>();
    for (int i = 0; i < children; ++i) {
        eng::GameObject* c = world.createObject("c" + std::to_string(i), o);
        c->addComponent<eng::SpriteRenderer>();
        for (int j = 0; j < grandchildren; ++j)
            world.createObject("g" + std::to_string(j), c)->addComponent<eng::SpriteRenderer>();
    }
    return o;
}

// An index of -1 stops the descent: child -1 means the object itself, grandchild -1 means the
// child.
int orderAt(const eng::GameObject& o, int child, int grandchild = -1) {
    const eng::GameObject* t = child < 0 ? &o : o.child(static_cast<std::size_t>(child));
    if (grandchild >= 0) t = t->child(static_cast<std::size_t>(grandchild));
    return t->getComponent<eng::SpriteRenderer>()->sortingOrder();
}

struct OrderCase {
    const char* tag;
    float y;
    int child, grandchild;
    // Written in the table as base plus offset. The base is -10 times the height, cut toward zero:
    // 2.35 gives -23 and -1.06 gives 10.
    int expected;
};

TEST(SetOderTable, OrdersFollowTheHeightAndTheKindsOffsets) {
    eng::World world;
    const OrderCase cases[] = {
        {"trangtri", 2.35f, 0, -1, -23 + 6},  // base -23
        {"trangtri", -1.06f, 1, -1, 10 + 5},  // base 10
        {"nhamay", 0.0f, 0, -1, 3},
        {"nhamay", 0.0f, 1, -1, 2},
        {"odat", 1.0f, -1, -1, -10 + 4},
        {"hangraoInstan", -2.0f, 0, 0, 20 + 6},
        {"hangraoInstan", -2.0f, 0, 1, 20 + 5},
        {"chuong", 0.0f, 3, -1, 7},  // the second group of animals
        {"chuong", 0.0f, 3, 0, 6},
        {"chuong", 0.0f, 5, 1, 8},
        {"pets", 0.5f, -1, -1, -5 + 10},
        {"Untagged", 3.0f, -1, -1, 0},  // no order changes
    };
    for (const OrderCase& c : cases) {
        // Six children with two grandchildren each cover the deepest entry in the table,
        // grandchild 1 of child 5.
        eng::GameObject* o = makeTree(world, c.tag, c.y, 6, 2);
        auto* order = o->addComponent<SetOder>();
        order->reloadOrder();
        EXPECT_EQ(orderAt(*o, c.child, c.grandchild), c.expected) << c.tag << " y " << c.y;
        // Depth follows height, and this holds for "Untagged" as well, although its sorting order
        // stays at 0.
        EXPECT_EQ(o->transform().position().z, c.y) << c.tag;
    }
    eng::GameObject* rac = makeTree(world, "rac", 1.5f, 0, 0);
    rac->addComponent<SetOder>()->reloadOrder();
    // This kind sits one unit nearer than its height: y is 1.5 but z is 0.5.
    EXPECT_EQ(orderAt(*rac, -1), -15 + 5);
    EXPECT_EQ(rac->transform().position().z, 0.5f);
}

TEST_F(FarmScene, TheLowerBuildingCoversTheUpperAndAMovedOneIsLiftedAboveAll) {
    money = 500;
    start();
    MoveObj* upper = buy(hub->grid.objTrangtri, 0);
    drag(at(*upper), squareAt(1));
    tick();
    MoveObj* lower = buy(hub->grid.objTrangtri, 1);
    drag(at(*lower), squareAt(13));  // clear of the HUD buttons
    tick();
    const eng::GameObject& u = upper->gameObject();
    const eng::GameObject& l = lower->gameObject();
    // The front picture gets the base plus 6. The squares lie at heights -5.9 and -8.1, so the
    // bases are about 59 and 81.
    EXPECT_EQ(orderAt(u, 0), SetOder::orderFor(-5.9f) + 6);
    EXPECT_EQ(orderAt(l, 0), SetOder::orderFor(-8.1f) + 6);
    // The back picture has offset 5, so it gets about 86 against 65 for the upper building's
    // front.
    EXPECT_GT(orderAt(l, 1), orderAt(u, 0));  // even the lower one's back picture covers
    EXPECT_LT(l.transform().position().z, u.transform().position().z);  // taps reach it first

    longPress(at(*upper));
    ASSERT_TRUE(upper->demMove());
    for (int child : {0, 1})
        EXPECT_EQ(u.child(static_cast<std::size_t>(child))
                      ->getComponent<eng::SpriteRenderer>()
                      ->sortingLayer(),
                  "move");
    // While lifted, z no longer follows the height, so the building being moved leaves the usual
    // depth order along with its layer.
    EXPECT_EQ(u.transform().position().z, SetOder::kLiftedZ);
    drag(at(*upper), squareAt(4));
    tick();
    // Gives the drop time to settle before the layer, the depth and the order are compared.
    run(0.5f);
    EXPECT_EQ(u.child(0)->getComponent<eng::SpriteRenderer>()->sortingLayer(), "Default");
    EXPECT_FLOAT_EQ(u.transform().position().z, u.transform().position().y);
    // The order is worked out again from the height of the new square; the one from before the
    // move would now be out of date.
    EXPECT_EQ(orderAt(u, 0), SetOder::orderFor(u.transform().position().y) + 6);
}

}  // namespace
}  // namespace layout_test
