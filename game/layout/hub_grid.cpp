/*
 * Rebuilds the saved buildings and pet, finds room for a new building, and carries out the move
 * buttons. Saved data names a building by tag and index: the tag picks the shop list and the
 * container, the index picks the entry. A square's id is its child index under tfLuoi, and saved
 * records are keyed by it, so reordering the squares would put buildings elsewhere. The move
 * buttons act on moveObj and objInstance, which must be set before a tap can have an effect.
 */
#include "game/layout/hub_grid.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/touch_camera_controller.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/shape2d.h"
#include "engine/services/log.h"
#include "game/base/farm.h"
#include "game/base/until.h"
#include "game/core/hub/hub_feedback.h"
#include "game/core/sound_controller.h"
#include "game/layout/building_links.h"
#include "game/layout/mouse_down_hangrao.h"
#include "game/persistence/player_prefs_controller.h"

void HubGrid::gridFields(eng::FieldVisitor& v) {
    v("tfLuoi", tfLuoi);
    v("tfTrangtri", tfTrangtri);
    v("tfNhamay", tfNhamay);
    v("tfChuong", tfChuong);
    v("tfHangrao", tfHangrao);
    v("tfHouse", tfHouse);
    v("objPosPes", objPosPes);
    v("objNha", objNha);
    v("objPes", objPes);
    v("objTrangtri", objTrangtri);
    v("objWall", objWall);
    v("objRoad", objRoad);
}

eng::GameObject* HubGrid::moveButtons() {
    // Looked up by name on first use and then kept; while the group is not found, each call
    // searches again.
    if (!moveButtons_) moveButtons_ = world().findByName("groupBtnMove");
    return moveButtons_.get();
}

MouseDownLuoi* HubGrid::square(int idLuoi) const {
    eng::GameObject* grid = tfLuoi.get();
    // The sign is tested before the cast, since a negative id would turn into a huge index. A
    // child without a MouseDownLuoi also gives null.
    if (!grid || idLuoi < 0 || static_cast<std::size_t>(idLuoi) >= grid->childCount())
        return nullptr;
    return grid->child(static_cast<std::size_t>(idLuoi))->getComponent<MouseDownLuoi>();
}

namespace {

// The shapes of everything the moving building may not stand on, as they are now. A placed
// building counts by its footprint only: its click area is switched off while another moves.
void collectObstacles(const eng::GameObject& o, const eng::GameObject& moving,
                      std::vector<eng::Shape2D>& out) {
    // Returning here skips the whole subtree, so colliders on children of the moving building or
    // of an inactive object are left out too.
    if (&o == &moving || !o.activeInHierarchy()) return;
    if (isObstacleFor(o.tag, moving.tag)) {
        const auto* move = o.getComponent<MoveObj>();
        for (eng::Collider2D* c : o.getComponents<eng::Collider2D>()) {
            if (!c->enabled() || (move && c == move->boxClick.get())) continue;
            out.push_back(c->worldShape());
        }
    }
    for (const auto& child : o.children()) collectObstacles(*child, moving, out);
}

}  // namespace

// Tries the free squares from nearest to farthest by really standing the building on each and
// testing its box against the obstacles. The building needs a BoxCollider2D on its own object,
// otherwise the answer is null.
MouseDownLuoi* HubGrid::freeSquareFor(eng::GameObject& building, eng::Vec2 near) {
    eng::GameObject* grid = tfLuoi.get();
    auto* footprint = building.getComponent<eng::BoxCollider2D>();
    if (!grid || !footprint) return nullptr;
    std::vector<std::pair<float, MouseDownLuoi*>> free;
    for (const auto& child : grid->children()) {
        auto* sq = child->getComponent<MouseDownLuoi>();
        if (!sq || !sq->isFree()) continue;
        free.emplace_back((sq->transform().position().xy() - near).length(), sq);
    }
    // Squares at equal distance keep their grid order, so the same layout gives the same choice.
    std::stable_sort(free.begin(), free.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<eng::Shape2D> obstacles;
    // Gathered once for all candidates: the building being tried is excluded, and nothing else
    // moves during the loop.
    for (const auto& root : world().roots()) collectObstacles(*root, building, obstacles);

    const eng::Vec3 was = building.transform().position();
    MouseDownLuoi* found = nullptr;
    for (const auto& [distance, sq] : free) {
        const eng::Vec3 at = sq->transform().position();
        // worldShape() depends on the transform, so the building has to be moved before its
        // footprint is read. Its own z is kept.
        building.transform().setPosition({at.x, at.y, was.z});
        const eng::Shape2D shape = footprint->worldShape();
        const bool blocked = std::any_of(obstacles.begin(), obstacles.end(),
                                         [&](const eng::Shape2D& o) { return overlaps(shape, o); });
        if (!blocked) {
            found = sq;
            break;
        }
    }
    // The loop leaves by break rather than return, so the position is put back whether or not a
    // square was found.
    building.transform().setPosition(was);
    return found;
}

const HubGrid::ShopList* HubGrid::getArrObj(std::string_view tag) const {
    switch (buildingKindOf(tag)) {
        case BuildingKind::Factory:
        case BuildingKind::Pen:
        case BuildingKind::Well:
            // Factories, pens and wells share one list, so their saved ids are indexes into the
            // same objNha.
            return &objNha;
        case BuildingKind::Decoration:
            return &objTrangtri;
        case BuildingKind::Fence:
            return &objWall;
        case BuildingKind::Road:
            return &objRoad;
        case BuildingKind::None:
            break;
    }
    return nullptr;
}

void HubGrid::setParent(eng::GameObject& obj) {
    eng::GameObject* container = nullptr;
    switch (buildingKindOf(obj.tag)) {
        case BuildingKind::Factory:
        case BuildingKind::Well:
            container = tfNhamay.get();
            break;
        case BuildingKind::Pen:
            container = tfChuong.get();
            break;
        case BuildingKind::Decoration:
            container = tfTrangtri.get();
            break;
        case BuildingKind::Fence:
        case BuildingKind::Road:
            container = tfHangrao.get();
            break;
        case BuildingKind::None:
            return;
    }
    if (container && obj.parent() != container) obj.setParent(container, true);
}

void HubGrid::loadObjLuoi() {
    eng::GameObject* grid = tfLuoi.get();
    PlayerPrefsController* prefs = PlayerPrefsController::instance(world());
    if (!grid || !prefs) return;
    // All squares get their number in a first pass, before any building is spawned. The second
    // pass reads the saved record by that number.
    for (std::size_t i = 0; i < grid->childCount(); ++i)
        if (auto* sq = grid->child(i)->getComponent<MouseDownLuoi>())
            sq->idLuoi = static_cast<int>(i);
    for (std::size_t i = 0; i < grid->childCount(); ++i) {
        auto* sq = grid->child(i)->getComponent<MouseDownLuoi>();
        if (sq && prefs->getObjLuoi(sq->idLuoi) > 0) restore(*sq);
    }
}

// Relies on loadObjLuoi having checked that the prefs exist. Returns null when the saved tag or id
// leads to no shop entry.
eng::GameObject* HubGrid::restore(MouseDownLuoi& sq) {
    PlayerPrefsController& prefs = *PlayerPrefsController::instance(world());
    const int idLuoi = sq.idLuoi;
    const std::string tag = prefs.getTagObjLuoi(idLuoi);
    const int id = prefs.getIdObjLuoi(idLuoi);
    const float value = prefs.getRotationLuoi(idLuoi);
    // Done before the entry is looked up, so the square is closed even when the record cannot be
    // restored.
    sq.endBoxLuoi(false);
    const ShopList* list = getArrObj(tag);
    if (!list) return nullptr;
    const ObjShop* entry = id >= 0 && static_cast<std::size_t>(id) < list->size()
                               ? (*list)[static_cast<std::size_t>(id)].get()
                               : nullptr;
    // One bad record is logged and skipped, and loadObjLuoi goes on with the remaining squares.
    if (!entry || !entry->obj) {
        eng::Log::error("placement grid: square " + std::to_string(idLuoi) + " names " + tag + " " +
                        std::to_string(id) + ", which the shop does not have");
        return nullptr;
    }
    // HubShare:: is needed because the local variable hides the member function of the same name,
    // even within its own initialiser.
    eng::World& world = HubShare::world();
    eng::GameObject* obj = world.spawn(*entry->obj, sq.transform().position());
    setParent(*obj);
    auto* move = obj->getComponent<MoveObj>();
    if (move) move->idluoinow = idLuoi;
    if (buildingKindOf(tag) == BuildingKind::Fence) {
        if (auto* fence = obj->getComponent<MouseDownHangrao>()) fence->loadHangrao(value);
    } else {
        // For everything but fences the saved value is the x scale: -1 mirrors the building, and 0
        // is read as 1, since a zero scale would flatten it to nothing.
        obj->transform().localScale = {value == 0 ? 1.0f : value, 1.0f, 1.0f};
    }
    switch (buildingKindOf(tag)) {
        case BuildingKind::Pen:
            building_links::setIdChuong(*obj, idLuoi);
            break;
        case BuildingKind::Factory:
            building_links::setFactoryIdLuoi(*obj, prefs.getIdNhamayLuoi(idLuoi));
            break;
        case BuildingKind::Well:
            building_links::setIdGieng(*obj, idLuoi);
            break;
        default:
            break;
    }
    return obj;
}

void HubGrid::loadPets() {
    PlayerPrefsController* prefs = PlayerPrefsController::instance(world());
    eng::GameObject* spot = objPosPes.get();
    if (!prefs || !spot || !prefs->getPetsShow()) return;
    const int id = prefs->getPets();
    // The saved pet id is an index into objPes, checked against both ends before use.
    const ObjShop* entry = id >= 0 && static_cast<std::size_t>(id) < objPes.size()
                               ? objPes[static_cast<std::size_t>(id)].get()
                               : nullptr;
    if (!entry || !entry->obj) {
        eng::Log::error("pets: the pet shown last (" + std::to_string(id) + ") is not in the shop");
        return;
    }
    world().spawn(*entry->obj, spot->transform().position(), 0, spot);
}

void HubGrid::btnRotationClick() {
    // With no building in move mode the tap does nothing; the same holds for the tick button.
    if (MoveObj* m = moveObj.get()) m->changRotation();
}

void HubGrid::btnTickClick() {
    if (MoveObj* m = moveObj.get()) m->saveData();
}

void HubGrid::btnRemoveClick() {
    if (MoveObj* m = moveObj.get()) {
        m->removeData();
        // The square it was last dropped on is free again too.
        if (MouseDownLuoi* at = m->posCurrent.get()) at->endBoxLuoi(true);
        m->setMode(MoveObj::Mode::Placed);  // move mode ends with it
    }
    eng::GameObject* obj = objInstance.get();
    // The effect takes its place from the building, so it must be played before the object is
    // destroyed below.
    if (obj) farm(world()).feedback->playEff(kRemoveEffect, obj->transform().position());
    if (SoundController::instance(world()))
        SoundController::instance(world())->_playSound(kRemoveSound);
    if (obj) world().destroy(obj);
    // Move mode is over: the other buildings take taps again and the camera pans again.
    tatBoxClick(true);
    if (auto* cam = eng::TouchCameraController::of(world())) cam->checkCamFollow = false;
}

// Only direct children of the containers are reached, which is where setParent puts buildings.
// Just boxClick is switched, so a placed building's other colliders stay as they are and still
// count in collectObstacles.
void HubGrid::tatBoxClick(bool check) {
    for (eng::GameObject* container :
         {tfTrangtri.get(), tfChuong.get(), tfNhamay.get(), tfHangrao.get()}) {
        if (!container) continue;
        for (std::size_t i = 0; i < container->childCount(); ++i)
            if (auto* m = container->child(i)->getComponent<MoveObj>())
                if (auto* box = m->boxClick.get()) box->setEnabled(check);
    }
    // Houses are handled apart because their click area is a polygon on the house itself, not a
    // box named by a MoveObj.
    if (eng::GameObject* houses = tfHouse.get())
        for (std::size_t i = 0; i < houses->childCount(); ++i)
            if (auto* box = houses->child(i)->getComponent<eng::PolygonCollider2D>())
                box->setEnabled(check);
}
