#pragma once
// The random name generator: a family name and a given name in Chinese
// characters, in the manner of Japanese names, drawn from three read-only
// tables loaded once for the current table set: `surname` (each row two forms
// of a family name joined by a comma, the second the one used), `boyname` and
// `girlname` (one given name a row, in the column `lastname`). Stateless; the
// draws come from the cosmetic random stream as the start-up seeded it.

#include <string>
#include <string_view>
#include <vector>

struct namegen {
    struct Name {
        std::string full;  // surname and given name, no separator
        std::string surname;
        std::string given;
    };

    // A male name from `boyname` when `male`, else a female one from `girlname`. An empty
    // surname reads "Missing " (with its blank) and an empty given name "Missing".
    static Name GenerateName(bool male);
    // Seeds the random streams from the clock, as the start-up does.
    static void SetRandomSeed();
    // Seeds, then draws one male and one female name and drops them.
    static void test();

    // What a surname row gives: the part after its last comma that has a character on each
    // side; the whole text when it has no such comma.
    static std::string usedForm(std::string_view surnameRow);

    // The tables' texts in row order (row n at n - 1).
    static const std::vector<std::string>& surname();
    static const std::vector<std::string>& boyname();
    static const std::vector<std::string>& girlname();
};
