/*
 * Text and CSV helpers for tests. parse_csv() builds the table that the Csv accessors read by
 * column name, and visits() condenses one column of it. Lookups that fail report a test failure
 * and still return a value, so callers carry on.
 */
#include "support/text_helpers.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace test {

std::string read_file(const std::filesystem::path& path) {
    // Binary mode keeps line endings as stored. A file that cannot be opened reads as an empty
    // string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string first_difference(const std::string& a, const std::string& b) {
    if (a == b) return {};
    std::istringstream sa(a), sb(b);
    std::string la, lb;
    for (int line = 1;; ++line) {
        bool ea = !std::getline(sa, la), eb = !std::getline(sb, lb);
        if (ea || eb || la != lb)
            return "line " + std::to_string(line) + ":\n  " + (ea ? "<end>" : la) + "\n  " +
                   (eb ? "<end>" : lb);
    }
}

std::string place_of(const std::string& text, const std::string& needle) {
    auto at = text.find(needle);
    EXPECT_NE(at, std::string::npos) << needle;
    int line = 1, col = 1;
    // For "d" in "ab\ncd", `at` is 4 and the result is "2:2". A missing needle walks the whole
    // text and gives its end position.
    for (std::size_t i = 0; i < at && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return std::to_string(line) + ":" + std::to_string(col);
}

std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(sep, start);
        // "a,,b," gives "a", "", "b", "", and an empty text gives one empty cell.
        out.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return out;
        start = end + 1;
    }
}

std::size_t Csv::column(const std::string& name) const {
    for (std::size_t i = 0; i < header.size(); ++i)
        if (header[i] == name) return i;
    ADD_FAILURE() << "no column " << name;
    // After the failure, cell() goes on with the first column.
    return 0;
}

const std::string& Csv::cell(std::size_t row, const std::string& name) const {
    return rows.at(row).at(column(name));
}

double Csv::number(std::size_t row, const std::string& name) const {
    const std::string& text = cell(row, name);
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so "1.5x" leaves `end` on the x and is
    // rejected.
    if (text.empty() || *end != '\0') {
        ADD_FAILURE() << "cell " << name << " of row " << row << " is not a number: \"" << text << "\"";
        return std::nan("");
    }
    return v;
}

// Cells as the trace writes them: a cell holding a comma, a quote or a line break is quoted, with
// its quotes doubled.
Csv parse_csv(const std::string& text) {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string cell;
    // While set, commas and line breaks belong to the cell. Outside quotes a carriage return is
    // dropped, so CRLF text parses like LF text.
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c != '"') {
                cell += c;
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                cell += '"';
                // Skips the second quote of the pair, which would otherwise close the cell: "a""b"
                // in quotes reads as a"b.
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            record.push_back(std::move(cell));
            // A moved-from string has unspecified contents, so it is cleared before reuse.
            cell.clear();
        } else if (c == '\n') {
            record.push_back(std::move(cell));
            cell.clear();
            records.push_back(std::move(record));
            record.clear();
        } else if (c != '\r') {
            cell += c;
        }
    }
    if (!cell.empty() || !record.empty()) {  // a last row without its newline
        record.push_back(std::move(cell));
        records.push_back(std::move(record));
    }
    Csv csv;
    // An empty text or a blank first line yields a table with no header and no rows.
    if (records.empty() || (records[0].size() == 1 && records[0][0].empty())) return csv;
    csv.header = std::move(records[0]);
    for (std::size_t i = 1; i < records.size(); ++i) csv.rows.push_back(std::move(records[i]));
    return csv;
}

std::vector<std::string> visits(const Csv& csv, const std::string& column, std::size_t from, std::size_t to) {
    std::vector<std::string> out;
    // The min() clamps the default `to` to the row count. Only neighbours fold: a, a, b, a gives
    // a, b, a.
    for (std::size_t r = from; r < std::min(to, csv.rows.size()); ++r)
        if (out.empty() || out.back() != csv.cell(r, column)) out.push_back(csv.cell(r, column));
    return out;
}

}  // namespace test
