/*
 * Looks up the guide's Vietnamese and English text for a chat step in a constant table. Steps are
 * stored as keys, not as array positions, so gaps in the numbering need no filler rows. The texts
 * are views of string literals, so a returned line stays valid for the whole run.
 */
#include "game/core/guide/guide_lines.h"

#include <array>
#include <utility>

namespace {

// The English line of step 4 keeps its two spaces after "from".
constexpr std::array<std::pair<int, GuideLine>, 11> kLines{{
    {1,
     {"Đầu tiên bạn hãy thu hoạch theo hướng dẫn nhé.",
      "First, harvesting follow the instructions."}},
    {2, {"Hãy bắt đầu thôi nào.", "Let's start."}},
    {4,
     {"Nhấn vào bảng đơn hàng và chuyển đơn hàng theo yêu cầu để nhận lại tiền và kinh nghiệm",
      "Click to received orders from  the broad, transport and earn money and experiences"}},
    {5,
     {"Chúc mừng bạn lên cấp, hãy tiếp tục trồng trọt nhé",
      "Congratulations on leveling up, keep on farming"}},
    {6,
     {"Nhấn vào tấm biển để mở thêm ô đất trồng mới",
      "Click on the sign to open a new farming slot"}},
    {7,
     {"Tốt lắm, bây giờ hãy vào cửa hàng xây dựng nhà máy và sản xuất",
      "Very well, now head to constructing store and the manufacturing workshop"}},
    {8,
     {"Chúc mừng bạn lên cấp, tiếp tục nhấn vào nhà máy và sản xuất thức ăn cho vật nuôi",
      "Continue to click on the factory and produce pet food"}},
    {9, {"Rất tốt, hãy tiếp tục xây dựng chuồng gà", "Very well, keep building the chicken coop"}},
    {10,
     {"Nhấn vào chuồng, kéo thức ăn cho các con vật ăn nhé",
      "Click on the cage, pull the food for the animals to eat"}},
    {11,
     {"Bạn có quà từ những người bạn phương xa, hãy nhấn vào khinh khí cầu để nhận nó",
      "You have gifts from faraway friends, press the balloon to receive it"}},
    {12,
     {"Chúc mừng bạn đã hoàn thành hướng dẫn, hãy tiếp tục xây dựng Velmora của bạn nhé",
      "Congratulations on completing the tutorial, please continue to build your Velmora"}},
}};

}  // namespace

// Step 4 returns the orders line, while step 3 matches no key and gives an empty result.
std::optional<GuideLine> guideLine(int chat) {
    // The first matching row wins. The array's size must equal its number of rows: a spare slot
    // would hold key 0 with empty text, and step 0 would then return a blank line instead of none.
    for (const auto& [step, line] : kLines)
        if (step == chat) return line;
    return std::nullopt;
}
