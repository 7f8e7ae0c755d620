/*
 * Registers the delivery orders with the catalogues and reads them from JSON, checking them on the
 * way. Each order is checked as it is converted and the list's length afterwards, so a single bad
 * order makes the whole list throw.
 */
#include "game/catalogue/data_order.h"

#include <stdexcept>

#include "engine/content/catalogues.h"

namespace {
const bool registered = [] {
    eng::Catalogues::addType<DataOrder>(DataOrder::kAssetType);
    return true;
}();
}  // namespace

void from_json(const nlohmann::json& j, ListOrder& o) {
    o.nameOrderV = j.at("nameOrderV").get<std::string>();
    o.nameOrderE = j.at("nameOrderE").get<std::string>();
    o.coint = j.at("coint").get<int>();
    o.exp = j.at("exp").get<int>();
    o.kcFinist = j.at("kcFinist").get<int>();
    // Lines are appended below, so goods already in the target must go first.
    o.itemOrders.clear();
    for (const auto& line : j.at("itemOrders"))
        o.itemOrders.push_back({line.at("idVatphams").get<int>(), line.at("soluong").get<int>()});
    if (o.itemOrders.empty()) throw std::runtime_error("order \"" + o.nameOrderE + "\": no goods");
    // Equal amounts pass: with coint 100, a kcFinist of 100 is accepted and 99 throws.
    if (o.kcFinist < o.coint)
        throw std::runtime_error("order \"" + o.nameOrderE +
                                 "\": kcFinist is below coint, so finishing it at once would pay");
}

void from_json(const nlohmann::json& j, DataOrder& d) {
    d.listOrders = j.at("listOrders").get<std::vector<ListOrder>>();
    if (d.listOrders.size() < DataOrder::kMinOrders)
        throw std::runtime_error("listOrders: " + std::to_string(d.listOrders.size()) +
                                 " orders, at least " + std::to_string(DataOrder::kMinOrders));
}
