#pragma once
// The ready bubble over a factory (or a well): one item per finished product, each tappable to
// collect that product alone. Its items are laid out in a row centred over the bubble's anchor.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"

class SPChothuhoach : public eng::ComponentT<SPChothuhoach> {
  public:
    static constexpr const char* kTypeName = "SPChothuhoach";
    static constexpr float kItemSpacing = 0.8f;

    // The bubble's background, sized to (entries, 1) items.
    eng::CompRef<eng::SpriteRenderer> rtGridlayout;
    // In order; each has the item's picture in its first child.
    std::vector<eng::Ref<eng::GameObject>> itemChothuhoach;
    int idNhamay = 0;
    std::string tagNhamay;
    bool checkGieng = false;
    int idSpgieng = 0;

    void fields(eng::FieldVisitor& v) override;
    void start() override;

  private:
    void showItem(std::size_t i, int idsp);
    void layOut(std::size_t count);
};
