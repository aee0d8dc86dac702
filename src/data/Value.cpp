/*
 * Builds table cells and reads them back by type. Each factory fills one alternative of the
 * variant v_, and kind() is that alternative's index, so the variant's order must match the Kind
 * enum. The readers never convert text to numbers: a wrong kind gives nullopt or nullptr, leaving
 * the caller to tell a missing value from 0.
 */
#include "data/Value.h"

#include <cmath>
#include <limits>

#include "engine/base/Log.h"

namespace data {

Value Value::ofInt(long long v) {
    Value out;
    out.v_ = v;
    return out;
}

Value Value::ofReal(double v) {
    Value out;
    out.v_ = v;
    return out;
}

// The shared string is const, so copies of the cell can point to one text without one changing
// another's.
Value Value::ofText(std::string v) {
    Value out;
    out.v_ = std::make_shared<const std::string>(std::move(v));
    return out;
}

Value Value::ofList(std::vector<Value> v) {
    Value out;
    out.v_ = std::make_shared<const std::vector<Value>>(std::move(v));
    return out;
}

std::optional<int> Value::asInt() const {
    constexpr long long lo = std::numeric_limits<int>::min();
    constexpr long long hi = std::numeric_limits<int>::max();
    if (const auto* i = std::get_if<long long>(&v_)) {
        if (*i < lo || *i > hi) return std::nullopt;
        return static_cast<int>(*i);
    }
    if (const auto* d = std::get_if<double>(&v_)) {
        // The range test comes before the cast because converting an out-of-range double to int is
        // undefined. 3.0 gives 3; 2.5, NaN and 3e9 give nullopt.
        if (!std::isfinite(*d) || std::floor(*d) != *d || *d < lo || *d > hi) return std::nullopt;
        return static_cast<int>(*d);
    }
    return std::nullopt;
}

std::optional<double> Value::asNumber() const {
    if (const auto* i = std::get_if<long long>(&v_)) return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&v_)) return *d;
    return std::nullopt;
}

const std::string* Value::asText() const {
    const auto* p = std::get_if<std::shared_ptr<const std::string>>(&v_);
    return p ? p->get() : nullptr;
}

const std::vector<Value>* Value::asList() const {
    const auto* p = std::get_if<std::shared_ptr<const std::vector<Value>>>(&v_);
    return p ? p->get() : nullptr;
}

std::string Value::toString() const {
    switch (kind()) {
        case Kind::Absent:
            return "(absent)";
        case Kind::Int:
            return std::to_string(std::get<long long>(v_));
        case Kind::Real:
            return engine::formatf("%g", std::get<double>(v_));
        case Kind::Text:
            return "\"" + *asText() + "\"";
        case Kind::List:
            return engine::formatf("(list of %zu)", asList()->size());
    }
    return {};
}

}  // namespace data
