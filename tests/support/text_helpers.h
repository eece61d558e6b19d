// Small text helpers for tests that compare files, traces and messages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace test {

std::string read_file(const std::filesystem::path& path);
// The first line where two texts differ, for a short failure message; empty when they are equal.
std::string first_difference(const std::string& a, const std::string& b);
// "LINE:COL" of the first occurrence of `needle` (1-based; ASCII texts).
std::string place_of(const std::string& text, const std::string& needle);

// Splits on `sep`, keeping empty cells (a trailing separator ends with an empty cell).
std::vector<std::string> split(const std::string& text, char sep);

// A trace or other CSV text: a header and rows of cells.
struct Csv {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;

    std::size_t column(const std::string& name) const;
    const std::string& cell(std::size_t row, const std::string& name) const;
    // The cell as a number (NaN, and a test failure, when it is not one).
    double number(std::size_t row, const std::string& name) const;
};
Csv parse_csv(const std::string& text);

// A column's values with repeats in a row folded: the scenes a run went through, one per visit; over
// rows [from, to) when given.
std::vector<std::string> visits(const Csv& csv, const std::string& column, std::size_t from = 0,
                                std::size_t to = SIZE_MAX);

}  // namespace test
