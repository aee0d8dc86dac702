/*
 * Stores attributes by name and keeps number types stable when amounts are added. Setting accepts
 * any name, while adding needs an existing number.
 */
#include "controller/model_manager.h"

#include "engine/base/Log.h"

namespace {

constexpr const char* kStartAttributes[] = {"science_point", "hpFactor", "damageFactor", "wind",
                                            "fire",          "water",    "light",        "dark"};

}  // namespace

model_manager::model_manager() {
    init();
}

void model_manager::init() {
    // Clearing first also removes names that were set later and are not start attributes.
    attrs_.clear();
    for (const char* name : kStartAttributes) attrs_[name] = engine::Value(int64_t{0});
}

void model_manager::setAttribute(std::string_view name, engine::Value value) {
    auto it = attrs_.find(name);
    if (it == attrs_.end()) {
        attrs_.emplace(std::string(name), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

void model_manager::addAttribute(std::string_view name, double amount) {
    auto it = attrs_.find(name);
    // A name that was never set is refused as well, not started from 0.
    if (it == attrs_.end() || !(it->second.isInteger() || it->second.isDouble())) {
        engine::logf("model_manager: attribute %.*s holds no number; %g not added",
                     static_cast<int>(name.size()), name.data(), amount);
        return;
    }
    const double sum = it->second.asDouble() + amount;
    // An integer stays one while the sum is whole: 5 + 2 stores integer 7, 5 + 0.5 stores 5.5.
    // Once a double, it stays a double.
    if (it->second.isInteger() && sum == static_cast<double>(static_cast<int64_t>(sum))) {
        it->second = engine::Value(static_cast<int64_t>(sum));
    } else {
        it->second = engine::Value(sum);
    }
}

const engine::Value& model_manager::getAttribute(std::string_view name) const {
    // Static, so the returned reference remains valid for missing names.
    static const engine::Value absent;
    auto it = attrs_.find(name);
    return it == attrs_.end() ? absent : it->second;
}

double model_manager::getFactorAttribute(std::string_view name) const {
    return getAttribute(name).asDouble();
}
