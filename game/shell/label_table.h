#pragma once
// The fixed labels of the scenes that have a Vietnamese text: English as authored, Vietnamese.
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

inline constexpr std::size_t kLabelRows = 92;

// Every row, in table order.
std::span<const std::pair<std::string_view, std::string_view>> labelRows();
// The Vietnamese text of an English label: whole text, exact case, nothing trimmed.
std::optional<std::string_view> vietnameseLabel(std::string_view english);
