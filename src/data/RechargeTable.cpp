/*
 * Reads each product row into typed fields, reporting missing required columns through the Row
 * helpers, and gives access to the table by name.
 */
#include "data/RechargeTable.h"
#include "data/Tables.h"

namespace data {

RechargeRow::RechargeRow(Row raw) : Row(std::move(raw)) {
    id = intKey();
    name = requiredText("name");
    type = requiredInt("type");
    rmb = requiredInt("rmb");
    diamond = optionalInt("diamond");
    first_award = optionalInt("first_award");
    concession = optionalInt("concession");
    // Presence alone drives recommended(), so a stored 0 still marks the product. A value that is
    // not a whole number is reported and reads as absent.
    ifrefree = optionalInt("ifrefree");
    image = requiredText("image");
    appstore_ID = requiredText("appstore_ID");
    des = requiredText("des");
}

const RechargeTable& recharge_data() {
    return Tables::current().once<RechargeTable>("recharge_data", [] {
        return RechargeTable::load({"recharge_data", "id"});
    });
}

}  // namespace data
