#pragma once
// What the guide character says, by the stored chat step. Steps without a line (0 on a new
// farm, 3, above 12) leave the bubble with the scene's own text.
#include <optional>
#include <string_view>

struct GuideLine {
    std::string_view vi;
    std::string_view en;
};

std::optional<GuideLine> guideLine(int chat);
