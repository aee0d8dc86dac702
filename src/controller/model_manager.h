#pragma once
// A unit's attribute record: named attributes, each a plain number or a text.
// The account's base model (playermodel::basicmodel) holds its science point
// here; fighters hold one each.
//
// Stand-in: the combat engine's unit attribute model (with its formulas)
// replaces this class; it keeps only the record and its start values.

#include <map>
#include <string>
#include <string_view>

#include "engine/codec/Value.h"

class model_manager {
public:
    model_manager();  // every attribute at its start value

    // Back to the start values: science_point, hpFactor, damageFactor and the
    // five element points 0; major and majorAttr absent.
    void init();

    void setAttribute(std::string_view name, engine::Value value);
    // Adds to an attribute that holds a number; anything else is logged and left.
    void addAttribute(std::string_view name, double amount);
    // The stored value; an absent Value when never set.
    const engine::Value& getAttribute(std::string_view name) const;
    // "hpFactor" or "damageFactor" as a plain number (0 when it holds none).
    double getFactorAttribute(std::string_view name) const;

private:
    std::map<std::string, engine::Value, std::less<>> attrs_;
};
