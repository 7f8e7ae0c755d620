#pragma once
// The orders board: the orders the town wants, as many as the player's level (up to the number
// of order buttons), the goods of the one picked, and sending it. The game keeps no stock of
// goods, so no order is completable: sending is refused, and the board tells the player so.
// Finishing an order at once charges its finish price and pays its coins.
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/content/assets.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/sequence.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "game/catalogue/data_order.h"

class OrderController : public eng::ComponentT<OrderController> {
  public:
    static constexpr const char* kTypeName = "OrderController";
    static constexpr int kDialogOrder = 2;
    // Only the first orders' buttons get their coins and experience written.
    static constexpr std::size_t kPricedButtons = 6;
    static constexpr float kSelectDelay = 0.2f;
    static constexpr float kCloseSeconds = 0.5f;
    static constexpr float kSendEffectLifetime = 1.3f;
    static constexpr float kCamViewSeconds = 0.8f;
    static constexpr float kCamViewAbove = 1.2f;

    eng::AssetRef<DataOrder> dataOrder;
    std::vector<ListOrder> listOrders;
    // One button per order, in list order; each has "Info" with "Coin/Text", "Exp/Text" and
    // the done mark "Done".
    std::vector<eng::Ref<eng::GameObject>> arBtnOrder;
    // One tick box per button, and the mark inside each, shown once the order can be sent.
    std::vector<eng::Ref<eng::GameObject>> arTick;
    std::vector<eng::Ref<eng::GameObject>> arTickMark;
    std::vector<eng::CompRef<eng::Animator>> animBtn;
    // The goods rows of the selected order: "Icon", "Have" and "Need" (the "/" quantity).
    eng::Ref<eng::GameObject> itemOrders;
    eng::CompRef<eng::UILabel> txtNameOrder;
    eng::CompRef<eng::UILabel> txtCoint;
    eng::CompRef<eng::UILabel> txtExp;
    eng::Ref<eng::GameObject> btnCompleteOrder;
    eng::Ref<eng::GameObject> dialogOrder;
    eng::Ref<eng::GameObject> dialogFinish;
    eng::CompRef<eng::UILabel> txtDialogFinish;
    eng::Ref<eng::GameObject> objSendOrder;  // send-effect template
    eng::Ref<eng::GameObject> poseff;
    eng::Ref<eng::GameObject> objSend;   // the send effect shown
    eng::Ref<eng::GameObject> posOrder;  // the board on the farm
    int idBtnClick = 0;
    // The dialogs' controls.
    eng::CompRef<eng::UIButton> btnSend;
    eng::CompRef<eng::UIButton> btnFinish;
    eng::CompRef<eng::UIButton> btnYes;
    eng::CompRef<eng::UIButton> btnNo;
    eng::CompRef<eng::UIButton> btnClose;

    void fields(eng::FieldVisitor& v) override;
    void awake() override;
    void start() override;

    void load();
    void checkOrder();
    void btnOrderClick(int id);
    void btnSendClick();
    void btnFinishClick();
    void btnYesFinish();
    void btnNoFinishClick();
    void btnCompleteOrderClick();
    void destroyObjSend();
    void _camView();
    // The HUD's orders button: the camera goes to the board, whose dialog opens.
    void btnHudOrdersClick();

    // Orders shown at a level: one per level, up to the number of buttons.
    std::size_t shownOrders() const;
    bool completable(std::size_t order) const;

  private:
    eng::Sequence delayClickDonhang();
    eng::Sequence delayCloseDialog(eng::Ref<eng::GameObject> dialog);
    void showSendEffect(const ListOrder& order);
    eng::GameObject* doneMark(std::size_t button) const;
    eng::GameObject* tickMark(std::size_t button) const;
    const ListOrder* selected() const;

    std::vector<bool> completable_;
};
