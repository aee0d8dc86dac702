#pragma once
// The difficulties of the story stages, in their one order: the numbers
// MODE_EASY .. MODE_HELL, the levelmode keys "easy" .. "hell" of the server's
// stage progress and the storage keys of the kill counters follow it.

#include <array>
#include <optional>
#include <string_view>

namespace data {

enum class Difficulty : int { Easy = 1, Normal, Hard, Nightmare, Hell };

inline constexpr std::array<Difficulty, 5> kDifficulties{
    Difficulty::Easy, Difficulty::Normal, Difficulty::Hard, Difficulty::Nightmare, Difficulty::Hell};
// The levelmode key of each difficulty, in order.
inline constexpr std::array<std::string_view, 5> kDifficultyKeys{"easy", "normal", "hard", "nightmare",
                                                                 "hell"};

constexpr int difficultyNumber(Difficulty d) {
    return static_cast<int>(d);  // 1..5
}
constexpr std::string_view difficultyKey(Difficulty d) {
    return kDifficultyKeys[static_cast<size_t>(difficultyNumber(d) - 1)];
}
constexpr std::optional<Difficulty> difficultyFromNumber(int number) {
    if (number < 1 || number > static_cast<int>(kDifficulties.size())) return std::nullopt;
    return kDifficulties[static_cast<size_t>(number - 1)];
}
constexpr std::optional<Difficulty> difficultyFromKey(std::string_view key) {
    for (Difficulty d : kDifficulties) {
        if (difficultyKey(d) == key) return d;
    }
    return std::nullopt;
}

// The member named after `d` of a struct with one member per difficulty,
// named easy .. hell (the wire's stage progress).
template <class S>
constexpr auto& byDifficulty(S& s, Difficulty d) {
    switch (d) {
        case Difficulty::Easy:
            return s.easy;
        case Difficulty::Normal:
            return s.normal;
        case Difficulty::Hard:
            return s.hard;
        case Difficulty::Nightmare:
            return s.nightmare;
        case Difficulty::Hell:
            return s.hell;
    }
    return s.easy;  // not reached: every difficulty is named above
}

}  // namespace data
