#include "game/production/chuong_controller.h"

#include "engine/core/published.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "game/base/component_types.h"
#include "game/base/farm.h"
#include "game/core/hub/hub_feedback.h"
#include "game/core/hub/hub_hud.h"
#include "game/land/land_common.h"
#include "game/production/hub_pens.h"
#include "game/production/mouse_down_convat.h"
#include "game/production/pen_common.h"

VELMORA_GAME_COMPONENT(ChuongController)

ChuongController* ChuongController::instance(eng::World& world) {
    return eng::published<ChuongController>(world);
}

void ChuongController::fields(eng::FieldVisitor& v) {
    v("idChuong", idChuong);
    v("levelUnlock", levelUnlock);
    v("convat", convat);
    v("txtTime", txtTime);
    v("objTrung", objTrung);
    v("btnChoAn", btnChoAn);
}

// After creation, so a pen restored on a square has its idChuong by now.
void ChuongController::start() {
    eng::publish(world(), this);
    UpdateActiveConvat();
}

void ChuongController::onDestroy() {
    eng::unpublish(world(), this);
}

ChuongController* ChuongController::tappedLast(eng::World& world) {
    eng::GameObject* pen = Until::flags(world).chuongController.get();
    return pen ? pen->getComponent<ChuongController>() : nullptr;
}

MouseDownConvat* ChuongController::animal(std::size_t i) const {
    eng::GameObject* o = i < convat.size() ? convat[i].get() : nullptr;
    return o ? o->getComponent<MouseDownConvat>() : nullptr;
}

int ChuongController::idThucan() const {
    const MouseDownConvat* first = animal(0);
    return first ? first->idthucan : 0;
}

eng::SpriteRef ChuongController::animalPicture() const {
    eng::GameObject* first = convat.empty() ? nullptr : convat.front().get();
    const auto* picture = first ? first->getComponent<eng::SpriteRenderer>() : nullptr;
    return picture ? picture->sprite() : eng::SpriteRef{};
}

void ChuongController::onPointerDown(const eng::PointerEvent&) {
    tap.press(world(), Until::flags(world()).showPanel);
}

void ChuongController::onPointerUp(const eng::PointerEvent&) {
    if (!tap.release(world(), Until::flags(world()).tapsBlocked())) return;
    // The first animal speaks for the pen.
    if (eng::GameObject* first = convat.empty() ? nullptr : convat.front().get())
        if (auto* a = first->getComponent<MouseDownConvat>()) a->playSoundAnimal();
    // Published first: the buy dialog shows this pen's kind of animal.
    Until::flags(world()).chuongController.reset(&gameObject());
    if (checkSoLuongGaMax()) showCanvasMuaGa();
}

void ChuongController::showCanvasMuaGa() {
    if (HubPens* hub = ::farm(world()).pens) hub->ShowDialogMuaGa(idChuong);
}

// True while the pen has room for another animal.
bool ChuongController::checkSoLuongGaMax() const {
    return land::prefs(world()).getValueGa(idChuong) <= 3;
}

void ChuongController::UpdateActiveConvat() {
    // Not on a square yet: it has no animals and lays nothing (square ids start at 0).
    const int n = idChuong < 0 ? 0 : land::prefs(world()).getValueGa(idChuong);
    for (std::size_t i = 0; i < convat.size(); ++i)
        if (eng::GameObject* a = convat[i].get()) a->setActive(static_cast<int>(i) < n);
    if (eng::GameObject* button = btnChoAn.get()) button->setActive(n > 0);
    eng::GameObject* panel = txtTime ? txtTime->gameObject().parent() : nullptr;
    if (n > 0) {
        gaPhatTrien();
        if (panel) panel->setActive(true);
    } else if (panel) {
        panel->setActive(false);
    }
}

void ChuongController::setActiveConvat(bool check) {
    for (const auto& a : convat)
        if (a) a->setActive(check);
}

// The pen's square changes: its animals' saved cycles go with it, and what the pen shows is
// read again under the new square (a move would otherwise show all four animals).
void ChuongController::changeAnimail(int idOld, int idNew) {
    for (std::size_t i = 0; i < convat.size(); ++i)
        if (MouseDownConvat* a = animal(i)) a->changeConvat(idOld, idNew);
    UpdateActiveConvat();
}

void ChuongController::resetPeriod() {
    layBatch();
    timeClock = timeSanXuatGa;
    land::prefs(world()).SetTimeStartSanXuatOfChuongGa(idChuong);
}

// However long the game was closed, one batch at most is laid on resuming.
void ChuongController::gaPhatTrien() {
    timeSanXuatGa = pens::config(world()).timeSanXuatTrungGa;
    stopSequence(countdown_);
    if (timeSanXuatGa <= 0) return;  // no laying period configured
    timeStartSanXuatGa = land::prefs(world()).getTimeChuongGa(idChuong);
    timeDachay = Until::timeNow() - timeStartSanXuatGa;
    if (timeDachay < timeSanXuatGa)
        timeClock = timeSanXuatGa - timeDachay;
    else
        resetPeriod();
    if (eng::UILabel* label = txtTime.get()) label->text = Until::formatClock(timeClock);
    countdown_ = startSequence(chayGaPhatTrien());
}

eng::Sequence ChuongController::chayGaPhatTrien() {
    for (;;) {
        if (timeClock <= 0) resetPeriod();
        co_await eng::wait(1.0f);
        if (timeClock <= 0) continue;
        --timeClock;
        if (eng::UILabel* label = txtTime.get()) label->text = Until::formatClock(timeClock);
    }
}

void ChuongController::layBatch() {
    eng::GameObject* egg = objTrung.get();
    if (!egg) return;
    for (const auto& a : convat) {
        if (!a || !a->activeSelf()) continue;
        eng::Vec3 at = a->transform().position();
        at.y += kEggRise;
        world().spawn(*egg, at, 0);
    }
}
