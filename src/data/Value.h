#pragma once
// One cell of a data table row: absent, a whole number, a fraction, a text or a
// list of cells. Numeric texts stay texts; absent is never read as 0.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace data {

class Value {
public:
    enum class Kind { Absent, Int, Real, Text, List };

    Value() = default;
    static Value ofInt(long long v);
    static Value ofReal(double v);
    static Value ofText(std::string v);
    static Value ofList(std::vector<Value> v);

    Kind kind() const { return static_cast<Kind>(v_.index()); }
    bool isAbsent() const { return kind() == Kind::Absent; }
    bool isNumber() const { return kind() == Kind::Int || kind() == Kind::Real; }

    // A whole number within 32 bits (an integral fraction counts); nullopt otherwise.
    std::optional<int> asInt() const;
    // Any number as a double; nullopt for texts, lists and absent.
    std::optional<double> asNumber() const;
    // The text; nullptr unless the cell holds a text.
    const std::string* asText() const;
    // The list; nullptr unless the cell holds a list.
    const std::vector<Value>* asList() const;

    std::string toString() const;  // for log lines

private:
    // Texts and lists are shared, so that a cell stays small: tables keep
    // hundreds of thousands of cells, most of them numbers.
    std::variant<std::monostate, long long, double, std::shared_ptr<const std::string>,
                 std::shared_ptr<const std::vector<Value>>>
        v_;
};

}  // namespace data
