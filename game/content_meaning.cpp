/*
 * Builds the farm scene and the templates in a scratch world, then walks the built objects and
 * collects one line for each number or reference that leads nowhere. The hub is found first,
 * because the other components' numbers are looked up in its dialog list and item catalogue.
 * Fields are read by name through each component's own fields(), so the tables can state the rules
 * as plain type and field names. The checker holds raw pointers into the built objects, which must
 * therefore stay alive until run() returns.
 */
#include "game/content_meaning.h"

#include <algorithm>
#include <map>
#include <type_traits>
#include <utility>

#include "engine/content/assets.h"
#include "engine/content/content_error.h"
#include "engine/content/content_files.h"
#include "engine/content/content_loader.h"
#include "engine/core/world.h"
#include "game/account/referral_dialog.h"
#include "game/catalogue/data_nong_san.h"
#include "game/core/guide/on_pointer_click_close_dialog.h"
#include "game/core/hub/hub_levels.h"
#include "game/hub/game_manager_controll.h"
#include "game/land/hub_clearing_tools.h"
#include "game/land/hub_land.h"
#include "game/production/hub_factories.h"
#include "game/production/hub_pens.h"
#include "game/production/item_make_btn.h"
#include "game/production/load_dialog_nhamay.h"
#include "game/production/nhamay_controll.h"
#include "game/shell/dialog_setting.h"

namespace velmora {

namespace {

constexpr const char* kHubType = "GameManagerControll";

// Fields that hold an item id: an index into the item catalogue.
struct NamedField {
    const char* type;
    const char* field;
};
// An entry applies when the type name matches exactly and the field is an int. A name that matches
// nothing is skipped without a report, so a field renamed in a component's fields() must be
// renamed here too.
constexpr NamedField kItemFields[] = {
    {kHubType, "idCua"},          {kHubType, "idSpeedTime"}, {kHubType, "idThuocno"},
    {kHubType, "idBinhtuoinuoc"}, {"DragItemMake", "idsp"},  {"InstaneHatgiong", "idhatgiong"},
};
// Fields that hold a dialog number: an index into the hub's dialog list.
constexpr NamedField kDialogFields[] = {{"MouseDownObjOpenDialog", "idDialog"}};

// Parts a component reaches through named references and cannot do without: each must name an
// object (a list: `count` of them), so a panel laid out otherwise is a fault, not a blank. A part
// that only one layout has names the component's flag for that layout (`when`) and its value.
// A list with one part per entry of another list names that list (`perEntryOf`).
struct RequiredPart {
    const char* type;
    const char* field;
    // The exact number of objects the field must name, not a minimum; it is ignored when
    // perEntryOf is set.
    std::size_t count = 0;
    const char* when = nullptr;
    bool whenSet = true;
    const char* perEntryOf = nullptr;
};
// The UnlockItem rows show the conditions: "coin" is checked only while checkItemake is false, and
// "objOwned" only while checkPest is true. Sizes come from the components' own constants, so
// changing kSlots there changes what is demanded of the content.
constexpr RequiredPart kRequiredParts[] = {
    {"LoadDialogNhamay", "scrollRect", 1},
    {"LoadDialogNhamay", "itemDangsx", 1},
    {"LoadDialogNhamay", "iconDangsx", 1},
    {"LoadDialogNhamay", "btnBuy", 1},
    {"LoadDialogNhamay", "imgLoad", 1},
    {"LoadDialogNhamay", "txtTime", 1},
    {"LoadDialogNhamay", "btnLock", LoadDialogNhamay::kSlots},
    {"LoadDialogNhamay", "slotIcon", LoadDialogNhamay::kSlots},
    {"LoadDialogNhamay", "slotLock", LoadDialogNhamay::kSlots},
    {"ItemMakeSp", "txtStock", ItemMakeBtn::kLines},
    {"ItemMakeSp", "txtNeed", ItemMakeBtn::kLines},
    {"DonghoGame", "txtName", 1},
    {"MouseDownConvat", "spThucan", 1},
    {"MouseDownOdatkhoa", "objSign", 1},
    {"ItemThanhtich", "objComplete", 1},
    {"DragLuoiliem", "spPicture", 1},
    {"HatgiongForllow", "spPicture", 1},
    {"PetsControll", "spChothuhoach", 1},
    {"MoveObj", "mSprite", 1},
    {"MoveObj", "mSprite2", 1},
    {"MoveObj", "anim", 1},
    {"MouseDownHangrao", "obj", 1},
    {"HangraoLook", "mSprite", 1},
    {"HangraoLook", "mSprite2", 1},
    {.type = "OrderController", .field = "arTickMark", .perEntryOf = "arTick"},
    {"OnPointerClickCloseDialog", "imgGuide", OnPointerClickCloseDialog::kPictures},
    {"OnPointerClickCloseDialog", "lblChat", 1},
    {"GameManagerControll", "objBubbleNVHD", 1},
    {"GameManagerControll", "txtPriceMoOdat", 1},
    {"GameManagerControll", "txtLevelUpgradeLand", 1},
    {"GameManagerControll", "txtPriceUpgradeLand", 1},
    {"GameManagerControll", "txtConditionUpgradeLand", 1},
    {"GameManagerControll", "txtMaGioiThieu", 1},
    {"UnlockItem", "icon", 1},
    {"UnlockItem", "objLock", 1},
    {"UnlockItem", "txtLock", 1},
    {"UnlockItem", "coin", 1, "checkItemake", false},
    {"UnlockItem", "objOwned", 1, "checkPest", true},
    {"InstaneHatgiong", "objNormal", 1},
    {"InstaneHatgiong", "objLock", 1},
    {"InstaneHatgiong", "txtLock", 1},
};

// The dialogs the code opens by number, and who opens them.
struct CodeDialog {
    int number;
    // Completes the message "no dialog N (... opens it)", so it has to read as the subject of
    // "opens it".
    const char* opener;
};
// These numbers stand in code and not in a content field, so the walk over the components cannot
// meet them; run() tests them separately and reports a gap on the hub's dialog field.
constexpr CodeDialog kCodeDialogs[] = {
    {HubFactories::kDialogNhamay, "a factory"},
    {HubLevels::kLevelUpDialog, "a level up"},
    {HubFactories::kDialogThemOsx, "buying a factory slot"},
    {GameManagerControll::kBackDialog, "the Back key"},
    {DialogSetting::kExitConfirmation, "the settings' exit button"},
    {HubClearingTools::kBuyToolDialog, "a clearing tool the player lacks"},
    {HubLand::kUpgradeLandDialog, "a plot that needs an upgrade"},
    {HubPens::kDialogMuaGa, "a pen's buy button"},
    {HubPens::kDialogBanGa, "a pen's sell button"},
    {kDialogMaGioiThieu, "the referral button"},
};

// A component's fields by name, read through the same list the loader binds them with.
class FieldsOf : public eng::FieldVisitor {
  public:
    // slots_ is already constructed when this body runs, so visit() can fill it straight away. The
    // stored slots point into the component, so this object must not outlive it.
    explicit FieldsOf(eng::Component& c) { c.fields(*this); }

    const int* integer(const std::string& name) const { return slot<int*>(name); }
    const bool* flag(const std::string& name) const { return slot<bool*>(name); }
    const std::vector<eng::Ref<eng::GameObject>>* objects(const std::string& name) const {
        return slot<std::vector<eng::Ref<eng::GameObject>>*>(name);
    }
    const eng::AssetRefBase* asset(const std::string& name) const {
        return slot<eng::AssetRefBase*>(name);
    }
    // How many objects a reference field (one, or a list) names; 0 when it is no such field.
    std::size_t referenced(const std::string& name) const {
        // An unknown name counts as 0, so a required part whose field does not exist is reported
        // as naming no object.
        auto it = slots_.find(name);
        if (it == slots_.end()) return 0;
        return std::visit(
            [](auto& s) -> std::size_t {
                using S = std::decay_t<decltype(s)>;
                if constexpr (std::is_same_v<S, eng::Ref<eng::GameObject>*>) {
                    return *s ? 1 : 0;
                } else if constexpr (std::is_same_v<S, eng::ComponentRefField>) {
                    return *s.object ? 1 : 0;
                } else if constexpr (std::is_same_v<S, std::vector<eng::Ref<eng::GameObject>>*>) {
                    // Empty entries are not counted: a list of three with a hole in the middle
                    // gives 2.
                    return static_cast<std::size_t>(
                        std::count_if(s->begin(), s->end(), [](const auto& r) { return bool(r); }));
                } else if constexpr (std::is_same_v<S, eng::ComponentRefListField>) {
                    // The list is reached through the slot's own size and at functions, because
                    // its element type is not known here.
                    std::size_t n = 0;
                    for (std::size_t i = 0; i < s.size(s.list); ++i) n += s.at(s.list, i) ? 1 : 0;
                    return n;
                } else {
                    return 0;
                }
            },
            it->second);
    }

  private:
    // emplace keeps the first slot if a component lists the same name twice.
    void visit(const char* name, eng::FieldSlot slot) override { slots_.emplace(name, slot); }
    template <class T>
    T slot(const std::string& name) const {
        // T is itself a pointer type, so null can stand for both failures: no field of that name,
        // and a field of another type.
        auto it = slots_.find(name);
        const T* p = it == slots_.end() ? nullptr : std::get_if<T>(&it->second);
        return p ? *p : nullptr;
    }

    std::map<std::string, eng::FieldSlot> slots_;
};

class MeaningCheck {
  public:
    MeaningCheck(const eng::ContentLoader& loader, std::string sceneFile)
        : loader_(loader), sceneFile_(std::move(sceneFile)) {}

    // The steps depend on each other: the hub gives the dialogs and items, and check() needs both.
    // The problems are moved out at the end, so a checker is good for one run.
    std::vector<std::string> run() {
        for (const auto& built : loader_.builtRoots()) findHub(*built.root);
        if (!hub_) {
            // Without a hub there is no dialog list, and dialogAt() would fail for each number, so
            // one problem is reported instead of a flood that follows from it.
            problems_.push_back(eng::contentProblem(
                sceneFile_, "", std::string("no object carries the hub (") + kHubType + ")"));
            return std::move(problems_);
        }
        FieldsOf hubFields(*hub_);
        dialogs_ = hubFields.objects("dialog");
        // items_ stays null when the hub has no such asset field, and checkItem() then lets ids
        // pass.
        if (const eng::AssetRefBase* ref = hubFields.asset("dataNongSan"))
            items_ = eng::Assets::get<DataNongSan>(ref->id);
        for (const CodeDialog& d : kCodeDialogs)
            if (!dialogAt(d.number))
                report(*hub_, "dialog",
                       "no dialog " + std::to_string(d.number) + " (" + d.opener + " opens it)");
        for (const auto& built : loader_.builtRoots()) walk(*built.root);
        return std::move(problems_);
    }

  private:
    // Searches depth first, an object's own components before its children, and keeps the first
    // hub met; later ones do not replace it.
    void findHub(const eng::GameObject& o) {
        for (const auto& c : o.components())
            if (!hub_ && std::string(c->typeName()) == kHubType) hub_ = c.get();
        for (const auto& child : o.children()) findHub(*child);
    }

    // Gives null for a number outside the list and also for an entry that names no object, so
    // callers report both the same way. The sign is tested before the cast, since a negative
    // number would turn into a huge index.
    eng::GameObject* dialogAt(int number) const {
        if (!dialogs_ || number < 0 || static_cast<std::size_t>(number) >= dialogs_->size())
            return nullptr;
        return (*dialogs_)[static_cast<std::size_t>(number)].get();
    }

    void walk(const eng::GameObject& o) {
        for (const auto& c : o.components()) check(*c);
        for (const auto& child : o.children()) walk(*child);
    }

    // The component is not const because fields() hands out pointers to its members, though the
    // checks only read through them.
    void check(eng::Component& c) {
        const std::string type = c.typeName();
        FieldsOf fields(c);
        for (const NamedField& f : kItemFields)
            if (type == f.type)
                if (const int* id = fields.integer(f.field)) checkItem(c, f.field, *id);
        for (const NamedField& f : kDialogFields)
            if (type == f.type)
                if (const int* n = fields.integer(f.field); n && !dialogAt(*n))
                    report(c, f.field, "no dialog " + std::to_string(*n) + " in the hub's list");
        // The cast also accepts types derived from ItemMakeBtn, unlike the comparisons by type
        // name around it. Lines with no quantity are skipped, so their id may be anything.
        if (auto* make = dynamic_cast<ItemMakeBtn*>(&c))
            for (std::size_t i = 0; i < make->itemNedd.size(); ++i)
                if (make->itemNedd[i].soluong > 0)
                    checkItem(c, "itemNedd[" + std::to_string(i) + "].idVatphams",
                              make->itemNedd[i].idVatphams);
        for (const RequiredPart& part : kRequiredParts)
            if (type == part.type && applies(fields, part)) checkPart(c, fields, part);
        if (type == NhamayControll::kTypeName)
            if (const int* panel = fields.integer("idPanelNhamay")) checkFactoryPanel(c, *panel);
    }

    void checkPart(const eng::Component& c, const FieldsOf& fields, const RequiredPart& part) {
        // Example for perEntryOf: if arTick names 5 objects and arTickMark names 4, the report
        // says "names 4 objects; the component needs 5, one per arTick". If arTick names none,
        // arTickMark must name none either.
        const std::size_t needed =
            part.perEntryOf ? fields.referenced(part.perEntryOf) : part.count;
        const std::size_t n = fields.referenced(part.field);
        // Too many objects are a fault as well as too few.
        if (n == needed) return;
        if (needed == 1 && !part.perEntryOf) {
            report(c, part.field, "names no object (a part the component needs)");
            return;
        }
        std::string what = "names " + std::to_string(n) + " objects; the component needs " +
                           std::to_string(needed);
        if (part.perEntryOf) what += std::string(", one per ") + part.perEntryOf;
        report(c, part.field, what);
    }

    static bool applies(const FieldsOf& fields, const RequiredPart& part) {
        if (!part.when) return true;
        // A flag the component does not have leaves the part unchecked, just like a flag with the
        // other value.
        const bool* flag = fields.flag(part.when);
        return flag && *flag == part.whenSet;
    }

    void checkItem(const eng::Component& c, const std::string& field, int id) {
        if (!items_ || items_->find(id)) return;  // a missing catalogue is a fault of its own
        // The size is cast to int before 1 is subtracted, so an empty catalogue prints "0 to -1"
        // and not a wrapped unsigned number.
        report(c, field,
               "no item " + std::to_string(id) + " in the item catalogue (ids 0 to " +
                   std::to_string(static_cast<int>(items_->data.size()) - 1) + ")");
    }

    // The factory dialog holds one panel per kind of factory under its first child.
    void checkFactoryPanel(const eng::Component& c, int index) {
        const int dialog = NhamayControll::kDialogNhamay;
        const eng::GameObject* d = dialogAt(dialog);
        if (!d) return;  // reported once, on the hub
        const eng::GameObject* panels = d->child(0);
        // The sign test must come before the cast: -1 would otherwise become the largest size_t.
        const eng::GameObject* panel =
            panels && index >= 0 ? panels->child(static_cast<std::size_t>(index)) : nullptr;
        // Existing is not enough: the child must also carry LoadDialogNhamay. If it does not, the
        // message below says so, which separates a wrong child from an index without one.
        if (panel && panel->getComponent<LoadDialogNhamay>()) return;
        const std::size_t count = panels ? panels->childCount() : 0;
        report(c, "idPanelNhamay",
               "no factory panel " + std::to_string(index) + " in dialog " +
                   std::to_string(dialog) + " (" + std::to_string(count) +
                   (count == 1 ? " panel" : " panels") +
                   (panel ? "; that child carries no LoadDialogNhamay" : "") + ")");
    }

    // The file and path are those of the component holding the bad value, where the content has to
    // be corrected, not those of the dialog or item it points at.
    void report(const eng::Component& c, const std::string& field, const std::string& what) {
        const eng::GameObject& o = c.gameObject();
        problems_.push_back(
            eng::contentProblem(loader_.fileOf(o), eng::contentPathOf(o),
                                std::string(c.typeName()) + "." + field + ": " + what));
    }

    // Held by reference, so the loader has to outlive the checker.
    const eng::ContentLoader& loader_;
    std::string sceneFile_;
    // Not owned, like dialogs_, which points at the list inside the hub itself.
    eng::Component* hub_ = nullptr;
    const std::vector<eng::Ref<eng::GameObject>>* dialogs_ = nullptr;
    std::shared_ptr<DataNongSan> items_;
    std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> checkContentMeaning(const std::filesystem::path& contentDir,
                                             const std::string& farmScene) {
    // Locals are destroyed in reverse order, so the built roots go first, then the loader, then
    // the world they were built in.
    eng::World scratch;
    eng::ContentLoader loader(scratch, contentDir);
    std::vector<std::unique_ptr<eng::GameObject>> roots;
    try {
        // roots is never read, but it owns the scene's objects; dropping the result would destroy
        // them before the check below.
        roots = loader.buildScene(farmScene);
        for (const std::string& id : eng::contentNames(contentDir, "templates"))
            loader.loadTemplate(id);
    } catch (const eng::ContentError&) {
        return {};  // the shape checks name what is wrong
    }
    return MeaningCheck(loader, eng::displayName(contentDir, contentDir / "scenes" / farmScene))
        .run();
}

}  // namespace velmora
