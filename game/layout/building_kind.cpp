/*
 * Sorts object tags into building kinds and decides which tags block a building that is being
 * placed. Both take factory tags from Until::checkTagNhamay, so they agree on what a factory is.
 */
#include "game/layout/building_kind.h"

#include <array>

#include "game/base/until.h"

BuildingKind buildingKindOf(std::string_view tag) {
    if (Until::checkTagNhamay(tag)) return BuildingKind::Factory;
    if (tag == "chuong") return BuildingKind::Pen;
    if (tag == "gieng") return BuildingKind::Well;
    if (tag == "trangtri") return BuildingKind::Decoration;
    if (tag == "hangraoInstan") return BuildingKind::Fence;
    if (tag == "roadInstan") return BuildingKind::Road;
    return BuildingKind::None;
}

bool isBuilding(BuildingKind kind) {
    return kind == BuildingKind::Factory || kind == BuildingKind::Pen || kind == BuildingKind::Well;
}

bool isObstacleFor(std::string_view tag, std::string_view movingTag) {
    static constexpr std::array<std::string_view, 14> kObstacles = {
        "nha", "nhakho",  "odat",   "odat2", "odat3",    "odat-khoa",     "cay",
        "rac", "lockmap", "chuong", "gieng", "trangtri", "hangraoInstan", "roadInstan"};
    // A pet blocks everything except a road: with movingTag "roadInstan" this gives false, so a
    // road can be laid where a pet stands.
    if (tag == "pets") return movingTag != "roadInstan";
    for (std::string_view o : kObstacles)
        if (tag == o) return true;
    return Until::checkTagNhamay(tag);
}
