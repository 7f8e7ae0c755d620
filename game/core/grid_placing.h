#pragma once
// What a building asks of the placement grid that handles it, without including the grid (which
// includes the buildings): whether it is the new one from the shop, its place not yet confirmed.
class GridPlacing {
  public:
    virtual ~GridPlacing() = default;
    virtual bool placingNew() const = 0;
};
