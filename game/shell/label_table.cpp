/*
 * Holds the scene labels and their Vietnamese texts in one constant table and offers two ways to
 * read it. labelRows gives the rows in table order, and vietnameseLabel finds one row by its
 * English text through a hash map. Both hand out views of string literals, which live as long as
 * the program, so callers may keep them. The array's length is fixed by kLabelRows, so the
 * constant has to change with the rows: a row too many does not compile, and a row too few leaves
 * an empty pair at the end.
 */
#include "game/shell/label_table.h"

#include <array>
#include <unordered_map>
#include <utility>

namespace {

// English label text as authored in the scenes, Vietnamese text. The English column keeps the
// authored spellings ("Productrs", "Setting"): a row matches only the text exactly as written.
constexpr std::array<std::pair<std::string_view, std::string_view>, kLabelRows> kRows{{
    {"-25% time", "-25% thời gian"},
    {"Achievement", "Thành tích"},
    {"All", "Tất cả"},
    {"Animal food", "Nhà máy thức ăn"},
    {"Bakehouse", "Nhà máy nướng"},
    {"BBQ house", "Nhà nướng thịt"},
    {"Bench", "Ghế dài"},
    {"Berger", "Chó Berger"},
    {"Beverage house", "Nhà máy đồ uống"},
    {"Brown Henhouse", "Chuồng Gà nâu"},
    {"Building", "Xây dựng"},
    {"Complete the order with:", "Hoàn thành đơn hàng với:"},
    {"Congratulations on receiving:", "Chúc mừng bạn nhận được:"},
    {"Congratulations to level up", "Chúc mừng bạn lên cấp"},
    {"Cooking house", "Nhà đầu bếp"},
    {"Cow brown barn", "Chuồng bò nâu"},
    {"Cowhouse", "Chuồng bò"},
    {"Craft house", "Nhà thủ công"},
    {"Daily", "Quà tặng"},
    {"Dairy house", "Nhà máy sữa"},
    {"Dalmatian", "Chó đốm"},
    {"Day 1", "Ngày 1"},
    {"Day 2", "Ngày 2"},
    {"Day 3", "Ngày 3"},
    {"Day 4", "Ngày 4"},
    {"Day 5", "Ngày 5"},
    {"Day 6", "Ngày 6"},
    {"Day 7", "Ngày 7"},
    {"Decor Tree", "Cây cảnh"},
    {"Decoration", "Trang trí"},
    {"Delivery", "Chuyển"},
    {"Do you want to exit game?", "Bạn muốn thoát trò chơi?"},
    {"Dynamite", "Thuốc nổ"},
    {"Exit game", "Thoát trò chơi"},
    {"Expand cultivation land with:", "Mở rộng đất canh tác với:"},
    {"Factory", "Nhà máy"},
    {"Fence 1", "Hàng rào 1"},
    {"Fence 2", "Hàng rào 2"},
    {"Fence 3", "Hàng rào 3"},
    {"Fence 4", "Hàng rào 4"},
    {"Fence 5", "Hàng rào 5"},
    {"Fences", "Hàng rào"},
    {"Finish", "Hoàn thành"},
    {"Flower decoration", "Cột đèn hoa"},
    {"Flower gate", "Cổng hoa"},
    {"Flower vase 1", "Bình hoa 1"},
    {"Flower vase 2", "Bình hoa 2"},
    {"Fountain", "Thác nước"},
    {"Goat barn", "Chuồng Dê"},
    {"Golden", "Chó vàng"},
    {"Hand saw", "Cưa"},
    {"Hello! My name is Liska, welcome to the Velmora.",
     "Chào bạn! Tôi tên là Liska, chào mừng bạn đến với Velmora."},
    {"Henhouse", "Chuồng gà"},
    {"Husky", "Chó Husky"},
    {"Items", "Vật phẩm"},
    {"Lamppost 1", "Cột đèn 1"},
    {"Lamppost 2", "Cột đèn 2"},
    {"Level Up", "Lên cấp"},
    {"Materials", "Nông sản"},
    {"Mini flower-bed", "Bồn hoa"},
    {"Mushroom", "Nấm"},
    {"No material", "Không có sản phẩm"},
    {"No product", "Không có sản phẩm"},
    {"Open box containing products with:", "Mở ô chứa sản phẩm sản xuất với:"},
    {"Open cultivated land with:", "Mở đất canh tác với:"},
    {"Orders", "Đơn hàng"},
    {"Pets", "Con vật"},
    {"Picnic meal", "Đồ ăn picnic"},
    {"Pigsty", "Chuồng lợn"},
    {"Poodle", "Chó xù"},
    {"Productrs", "Sản phẩm"},
    {"Puppet", "Bù nhìn"},
    {"Receive", "Nhận"},
    {"Received", "Đã nhận"},
    {"Reward", "Phần thưởng"},
    {"Rewards:", "Phần thưởng:"},
    {"Road 1", "Gạch nền 1"},
    {"Road 2", "Gạch nền 2"},
    {"Rottweiler", "Chó mực"},
    {"Secateurs", "Kéo cắt cỏ"},
    {"Setting", "Cài đặt"},
    {"Sheephouse", "Chuồng cừu"},
    {"Shovel", "Xẻng xúc"},
    {"Sun loungers", "Ghế tắm nắng"},
    {"Tailor house", "Xưởng may"},
    {"Telescope", "Kính thiên văn"},
    {"Thank You!", "Cám ơn bạn!"},
    {"Use diamonds to buy items?", "Dùng kim cương để mua vật phẩm?"},
    {"Want to watch video to receive gifts?", "Bạn muốn xem video nhận quà?"},
    {"Watering-can", "Ô doa"},
    {"Wells", "Giếng nước"},
    {"Yes", "Có"},
}};

}  // namespace

// The span covers all kLabelRows entries without copying them. Table order matters only here; the
// lookup below does not depend on it.
std::span<const std::pair<std::string_view, std::string_view>> labelRows() {
    return kRows;
}

// The key is the English text, and the lookup works in that direction only: "No material" and "No
// product" share one Vietnamese text, so it could not lead back to a single English label. English
// texts have to stay unique, because the map keeps just one entry for a key and would drop the
// other row without an error.
std::optional<std::string_view> vietnameseLabel(std::string_view english) {
    // Built once from the constant rows; nothing writes it after.
    static const std::unordered_map<std::string_view, std::string_view> byEnglish(kRows.begin(),
                                                                                  kRows.end());
    // Matching compares the characters as they are: "Day 1" finds "Ngày 1", while "day 1" or "Day
    // 1 " finds nothing.
    const auto found = byEnglish.find(english);
    // nullopt means that the table has no such row, which is different from a row with an empty
    // text. LanguageControll relies on this to keep the English text of a label that is not
    // listed.
    if (found == byEnglish.end()) return std::nullopt;
    return found->second;
}
