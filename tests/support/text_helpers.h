// Small text helpers for tests that compare files, traces and messages.
#pragma once

#include <filesystem>
#include <string>

namespace test {

std::string read_file(const std::filesystem::path& path);
// The first line where two texts differ, for a short failure message; empty when they are equal.
std::string first_difference(const std::string& a, const std::string& b);
// "LINE:COL" of the first occurrence of `needle` (1-based; ASCII texts).
std::string place_of(const std::string& text, const std::string& needle);

}  // namespace test
