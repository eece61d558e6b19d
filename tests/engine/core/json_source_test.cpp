/*
 * Checks that JSON text becomes a document whose values keep their number kind and whose paths
 * lead back to a line and column. Failing text goes through parse_error, which hands back the
 * ContentError for comparison, while good text goes through parse_ok, which yields the document.
 * Position tests then query that document by path, including paths it has no entry for. The file
 * tests run the same parsing through load_json_file, on files written to a temporary directory for
 * each test.
 */
#include "engine/core/json_source.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace engine::content {

// GoogleTest finds this overload through argument-dependent lookup, so it stays outside the
// unnamed namespace below. A mismatch then prints as 2:9 instead of raw bytes.
void PrintTo(const SourcePos& pos, std::ostream* out) { *out << pos.line << ':' << pos.column; }

namespace {

// The check is not fatal: if the text parses after all, a default error is returned and the
// caller's comparisons go on.
ContentError parse_error(const std::string& text) {
    ContentError error;
    EXPECT_FALSE(parse_json(text, "test.json", &error).has_value()) << "parsed: " << text;
    return error;
}

JsonDocument parse_ok(const std::string& text) {
    ContentError error;
    auto doc = parse_json(text, "test.json", &error);
    EXPECT_TRUE(doc.has_value()) << error.format();
    // An empty document stands in after a failure, since moving out of an empty optional would be
    // undefined.
    return doc ? std::move(*doc) : JsonDocument{};
}

// One malformed text with the 1-based position expected for it. The fragment is matched as a
// substring, so a message may say more than the row lists.
struct BadInput {
    const char* name;
    std::string text;
    int line;
    int column;
    const char* fragment;
};

TEST(JsonSourceParse, MalformedInputIsReportedAtItsPosition) {
    // The position marks the character to blame, not where parsing gave up. In "[1, 2,]" that is
    // the comma at column 6, not the bracket at 7, and for a duplicate key it is the second key.
    // Range errors point at the start of the number, missing digits at the place where the digit
    // should be. In the non-ASCII column row, x is the 8th code point although it is the 11th
    // byte. A byte-order mark takes up no column.
    const BadInput cases[] = {
        {"empty", "", 1, 1, "empty input"},
        {"only whitespace", "  \n   ", 2, 4, "empty input"},
        {"trailing comma in array", "[1, 2,]", 1, 6, "trailing comma before ']'"},
        {"trailing comma in object", "{\n  \"a\": 1,\n}", 2, 9, "trailing comma before '}'"},
        {"duplicate key", "{\"mass\": 1,\n \"mass\": 2}", 2, 2, "duplicate key \"mass\" (first at 1:2)"},
        {"leading zero", "[01]", 1, 2, "leading zeros"},
        {"negative leading zero", "[-012]", 1, 2, "leading zeros"},
        {"lone minus", "[-]", 1, 3, "expected a digit after '-', found ']'"},
        {"no fraction digits", "1.", 1, 3, "expected a digit after '.', found end of input"},
        {"no exponent digits", "1e+", 1, 4, "expected a digit in the exponent"},
        {"number out of range", "{\"x\": 1e999}", 1, 7, "out of range"},
        {"negative number out of range", "[-1e400]", 1, 2, "out of range"},
        {"invalid escape", "[\"a\\x\"]", 1, 4, "invalid escape '\\x'"},
        {"short unicode escape", "\"\\u12G4\"", 1, 2, "expected 4 hex digits after \\u"},
        {"lone high surrogate", "\"\\uD83D\"", 1, 2, "lone surrogate \\uD83D"},
        {"high surrogate before a non-surrogate", "\"\\uD83D\\u0041\"", 1, 2, "lone surrogate"},
        {"lone low surrogate", "\"a\\uDE00\"", 1, 3, "lone surrogate \\uDE00"},
        {"invalid UTF-8 byte", "\"\xff\"", 1, 2, "invalid UTF-8"},
        {"stray continuation byte", "\"ab\x80\"", 1, 4, "continuation byte"},
        {"overlong two-byte", "\"\xc0\xaf\"", 1, 2, "overlong"},
        {"overlong three-byte", "\"\xe0\x80\xaf\"", 1, 2, "overlong"},
        {"UTF-8 encoded surrogate", "\"\xed\xa0\x80\"", 1, 2, "surrogate"},
        {"beyond U+10FFFF", "\"\xf4\x90\x80\x80\"", 1, 2, "U+10FFFF"},
        {"truncated sequence", "\"\xc3\"", 1, 2, "incomplete"},
        {"raw tab in string", "[\"a\tb\"]", 1, 4, "control character U+0009"},
        {"raw newline in string", "{\"a\": \"x\ny\"}", 1, 9, "control character U+000A"},
        {"unterminated string", "\"abc", 1, 5, "expected '\"' to close the string, found end of input"},
        {"missing colon", "{\"a\" 1}", 1, 6, "expected ':' after key \"a\", found '1'"},
        {"missing comma", "[1 2]", 1, 4, "expected ',' or ']' after array element, found '2'"},
        {"missing member comma", "{\"a\": 1 \"b\": 2}", 1, 9, "expected ',' or '}' after object member"},
        {"unterminated array", "[1, 2", 1, 6, "found end of input"},
        {"single-quoted key", "{'a': 1}", 1, 2, "expected a string key or '}', found \"'\""},
        {"key after comma", "{\"a\": 1, 2}", 1, 10, "expected a string key, found '2'"},
        {"misspelt literal", "[tru]", 1, 2, "expected a value, found 'tru'"},
        {"literal run into a word", "[nullx]", 1, 2, "found 'nullx'"},
        {"NaN", "[NaN]", 1, 2, "expected a value, found 'NaN'"},
        {"plus sign", "[+1]", 1, 2, "expected a value, found '+'"},
        {"trailing content", "{} x", 1, 4, "expected end of input after the JSON value, found 'x'"},
        {"second value", "1 2", 1, 3, "expected end of input"},
        {"control character outside strings", "[\x01]", 1, 2, "found control character U+0001"},
        {"non-ASCII outside strings", "[\xc3\xa9]", 1, 2, "found character U+00E9"},
        // Columns count code points, not bytes; a tab is one column.
        {"column after non-ASCII text", "[\"\xc3\xa9\xe6\x97\xa5\", x]", 1, 8, "found 'x'"},
        {"column after tabs", "[\t\t@]", 1, 4, "found '@'"},
        {"CRLF line ends", "[1,\r\n2,\r\n]", 2, 2, "trailing comma"},
        {"after a byte-order mark", "\xEF\xBB\xBF[1,]", 1, 3, "trailing comma"},
        {"one level too deep", std::string(201, '['), 1, 201, "nesting deeper than 200"},
    };
    for (const auto& c : cases) {
        // Adds the row's name to a failure, as the checks below are the same for every row.
        SCOPED_TRACE(c.name);
        const ContentError error = parse_error(c.text);
        EXPECT_EQ(error.file, "test.json");
        EXPECT_EQ(error.pos, (SourcePos{c.line, c.column}));
        EXPECT_NE(error.message.find(c.fragment), std::string::npos) << error.message;
        EXPECT_FALSE(error.warning);
    }
}

TEST(JsonSourceParse, SyntaxErrorNamesFileLineColumnAndPath) {
    const ContentError error = parse_error("{\"objects\": [\n  {\"mass\": 1, \"mass\": 2}\n]}");
    EXPECT_EQ(error.format(), "test.json:2:15: $.objects[0].mass: duplicate key \"mass\" (first at 2:4)");
}

TEST(JsonSourceParse, DeepNestingFailsCleanly) {
    // Far beyond the limit, where a parser recursing without a bound could exhaust the stack.
    EXPECT_NE(parse_error(std::string(100000, '[')).message.find("nesting deeper than 200"),
              std::string::npos);
    std::string objects;
    for (int i = 0; i < 100000; ++i) objects += "{\"a\":";
    // Each level adds the five characters {"a": so the brace of level n sits at column 5 * (n - 1)
    // + 1. The 201st, the first one refused, is at 1001.
    EXPECT_EQ(parse_error(objects).pos, (SourcePos{1, 5 * 200 + 1}));

    // The limit itself is allowed.
    const JsonDocument doc = parse_ok(std::string(200, '[') + std::string(200, ']'));
    EXPECT_TRUE(doc.root().is_array());
}

TEST(JsonSourceParse, NumbersKeepTheirKind) {
    struct Case {
        const char* text;
        nlohmann::json::value_t kind;
        nlohmann::json value;
    };
    using T = nlohmann::json::value_t;
    // An integer is stored as signed if it fits, then as unsigned up to UINT64_MAX, and as a float
    // beyond that. One below INT64_MIN therefore becomes a float, rounded to
    // -9223372036854775808.0. A fraction or an exponent makes a float even of a whole value, so
    // 1e2 is 100.0, while -0 is the integer 0.
    const Case cases[] = {
        {"0", T::number_integer, 0},
        {"-0", T::number_integer, 0},
        {"-42", T::number_integer, -42},
        {"9223372036854775807", T::number_integer, INT64_MAX},
        {"-9223372036854775808", T::number_integer, INT64_MIN},
        {"9223372036854775808", T::number_unsigned, 9223372036854775808ull},
        {"18446744073709551615", T::number_unsigned, UINT64_MAX},
        {"18446744073709551616", T::number_float, 18446744073709551616.0},
        {"-9223372036854775809", T::number_float, -9223372036854775808.0},
        {"1.5", T::number_float, 1.5},
        {"-0.25", T::number_float, -0.25},
        {"1e2", T::number_float, 100.0},
        {"1E-2", T::number_float, 0.01},
        {"2.5e+3", T::number_float, 2500.0},
        {"0.1", T::number_float, 0.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const JsonDocument doc = parse_ok(c.text);
        // Checked apart from the value because nlohmann compares numbers across kinds: integer 100
        // equals float 100.0, so the next check alone would miss a wrong kind.
        EXPECT_EQ(doc.root().type(), c.kind);
        EXPECT_EQ(doc.root(), c.value);
    }
}

TEST(JsonSourceParse, EscapesAndNonAsciiTextRoundTrip) {
    // In a raw literal the backslashes reach the parser untouched, so it is the parser, not the
    // compiler, that decodes the escapes. The same characters also appear unescaped to cover both
    // routes.
    const JsonDocument doc =
        parse_ok(R"({"k\u00e9y \u65e5": "\"\\\/\b\f\n\r\t\u00e9\ud83d\ude00 é 日本 😀", "nul": "a\u0000b"})");
    const std::string expected =
        "\"\\/\b\f\n\r\t\xc3\xa9\xf0\x9f\x98\x80 \xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x98\x80";
    ASSERT_TRUE(doc.root().contains("k\xc3\xa9y \xe6\x97\xa5"));
    EXPECT_EQ(doc.root()["k\xc3\xa9y \xe6\x97\xa5"], expected);
    // The length is given explicitly, because a string built from the bare literal would end at
    // the embedded NUL.
    EXPECT_EQ(doc.root()["nul"], std::string("a\0b", 3));

    // What nlohmann writes, we read back unchanged.
    const JsonDocument again = parse_ok(doc.root().dump());
    EXPECT_EQ(again.root(), doc.root());
}

TEST(JsonSourceParse, ByteOrderMarkIsSkipped) {
    const JsonDocument doc = parse_ok("\xEF\xBB\xBF{\"a\": true}");
    EXPECT_EQ(doc.root(), nlohmann::json({{"a", true}}));
    // The key's quote is the second character once the mark is left out; counting the mark would
    // give column 3.
    EXPECT_EQ(doc.position("$.a"), (SourcePos{1, 2}));
}

// Leading blank line so that the root is not at 1:1 and the final fallback can be told apart.
const char* const kNested = R"(
{
  "name": "base",
  "objects": [
    {"type": "heli", "pos": [1, 2, 3]},
    {
      "type": "tank"
    }
  ],
  "odd key": {"x\"]": {"y": null}}
})";

TEST(JsonSourcePositions, MembersAndElements) {
    const JsonDocument doc = parse_ok(kNested);
    // A member is placed at the opening quote of its key, an element at the first character of its
    // value. So $.objects[0].pos is 5:22, where "pos" starts, and its element [1] is 5:33, the
    // digit 2. The last two rows use a key holding a quote and a bracket, so a path cannot simply
    // be cut at the first closing bracket.
    const struct {
        const char* path;
        SourcePos pos;
    } cases[] = {
        {"$", {2, 1}},
        {"$.name", {3, 3}},
        {"$.objects", {4, 3}},
        {"$.objects[0]", {5, 5}},
        {"$.objects[0].type", {5, 6}},
        {"$.objects[0].pos", {5, 22}},
        {"$.objects[0].pos[1]", {5, 33}},
        {"$.objects[1]", {6, 5}},
        {"$.objects[1].type", {7, 7}},
        {R"($["odd key"])", {10, 3}},
        {R"($["odd key"]["x\"]"])", {10, 15}},
        {R"($["odd key"]["x\"]"].y)", {10, 24}},
    };
    for (const auto& c : cases) EXPECT_EQ(doc.position(c.path), c.pos) << c.path;
}

TEST(JsonSourcePositions, UnrecordedPathsFallBackToTheNearestAncestor) {
    const JsonDocument doc = parse_ok(kNested);
    // Steps are dropped from the end until a recorded path is left: objects[7] does not exist, so
    // its type resolves to $.objects at 4:3. A malformed tail such as "..broken" is dropped the
    // same way. A path that does not begin at $ has no ancestor at all and gives 1:1, which
    // differs from the root's 2:1.
    const struct {
        const char* path;
        SourcePos pos;
    } cases[] = {
        {"$.objects[1].mass", {6, 5}},
        {"$.objects[7].type", {4, 3}},
        {"$.objects[0].pos[9]", {5, 22}},
        {R"($["odd key"]["x\"]"].z[0])", {10, 15}},
        {"$.objects[0]..broken", {5, 5}},
        {"$.nothing", {2, 1}},
        {"objects", {1, 1}},
        {"", {1, 1}},
    };
    for (const auto& c : cases) EXPECT_EQ(doc.position(c.path), c.pos) << c.path;

    // The error takes the ancestor's position but keeps the full path asked for, so the reader
    // still learns which member is missing.
    const ContentError error = doc.error("$.objects[1].mass", "missing \"mass\"");
    EXPECT_EQ(error.format(), "test.json:6:5: $.objects[1].mass: missing \"mass\"");
}

TEST(JsonSourcePositions, ElementsOfLargeArrays) {
    // Objects in a long array keep their positions; a long run of scalars may fall back to the array.
    std::string objects = "[\n";
    for (int i = 0; i < 100; ++i)
        objects += std::string(i ? ",\n" : "") + " {\"x\": " + std::to_string(i) + "}";
    objects += "\n]";
    const JsonDocument doc = parse_ok(objects);
    EXPECT_EQ(doc.position("$[99].x"), (SourcePos{101, 3}));
    EXPECT_EQ(doc.position("$[99]"), (SourcePos{101, 2}));

    std::string scalars = "{\"h\": [";
    // The prefix is seven characters long and each element takes two, so element i is at column 8
    // + 2 * i, or 1008 for element 500. The other accepted answer, 1:2, is the key "h".
    for (int i = 0; i < 1000; ++i) scalars += std::string(i ? "," : "") + "1";
    const JsonDocument heights = parse_ok(scalars + "]}");
    const SourcePos pos = heights.position("$.h[500]");
    EXPECT_TRUE(pos == (SourcePos{1, 2}) || pos == (SourcePos{1, 8 + 2 * 500}))
        << pos.line << ":" << pos.column;
}

TEST(JsonSourcePaths, Helpers) {
    // Only ASCII letters, digits and underscores without a leading digit get the dot form. Other
    // keys, the empty one included, are quoted in brackets with JSON escapes, which keeps a path
    // unambiguous. Non-ASCII letters are quoted but not escaped.
    const struct {
        const char* key;
        const char* path;
    } keys[] = {
        {"objects", "$.objects"},
        {"_a1", "$._a1"},
        {"odd key", R"($["odd key"])"},
        {"1abc", R"($["1abc"])"},
        {"", R"($[""])"},
        {"a-b", R"($["a-b"])"},
        {"a\"b\\c", R"($["a\"b\\c"])"},
        {"tab\t\x01", R"($["tab\t\u0001"])"},
        {"h\xc3\xb6he", "$[\"h\xc3\xb6he\"]"},
    };
    for (const auto& c : keys) EXPECT_EQ(json_path_key("$", c.key), c.path);
    EXPECT_EQ(json_path_index("$.objects", 3), "$.objects[3]");
    // The helpers nest: the result of one serves as the parent path of the next.
    EXPECT_EQ(json_path_key(json_path_index("$", 0), "mass"), "$[0].mass");
}

TEST(JsonSourceError, FormatForms) {
    const struct {
        ContentError error;
        const char* text;
    } cases[] = {
        {{"a.json", {3, 7}, "$.x", "bad value"}, "a.json:3:7: $.x: bad value"},
        {{"a.json", {3, 7}, "$.x", "odd value", true}, "a.json:3:7: $.x: warning: odd value"},
        {{"a.json", {0, 0}, "$.x", "bad value"}, "a.json: $.x: bad value"},
        {{"a.json", {3, 7}, "", "bad value"}, "a.json:3:7: bad value"},
        {{"a.json", {}, "", "cannot open file"}, "a.json: cannot open file"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.error.format(), c.text);
}

class JsonSourceFile : public ::testing::Test {
  protected:
    // Process id and test name keep parallel runs apart. Removing the directory first clears what
    // an aborted run with the same id may have left.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("heli_json_source_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path dir_;
};

TEST_F(JsonSourceFile, LoadsAndNamesTheFileByItsDisplayName) {
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(dir_ / "scene.json") << "{\n  \"a\": [1,]\n}";
    ContentError error;
    EXPECT_FALSE(load_json_file(dir_ / "scene.json", "content/scene.json", &error));
    // The message carries the display name passed in, not the temporary path the file was read
    // from.
    EXPECT_EQ(error.format(), "content/scene.json:2:10: $.a: trailing comma before ']'");

    std::ofstream(dir_ / "ok.json") << "{\"a\": 1}";
    const auto doc = load_json_file(dir_ / "ok.json", "ok.json", &error);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->file(), "ok.json");
    EXPECT_EQ(doc->root()["a"], 1);
}

TEST_F(JsonSourceFile, UnreadableFilesAreErrorsWithoutPosition) {
    ContentError error;
    EXPECT_FALSE(load_json_file(dir_ / "missing.json", "missing.json", &error));
    EXPECT_EQ(error.pos.line, 0);
    // Searching backwards from offset 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(error.format().rfind("missing.json: ", 0), 0u) << error.format();
    EXPECT_NE(error.message.find("No such file"), std::string::npos) << error.message;

    // A directory cannot be read as a file, and with an empty display name the error falls back to
    // the path itself.
    EXPECT_FALSE(load_json_file(dir_, "", &error));
    EXPECT_EQ(error.pos.line, 0);
    EXPECT_EQ(error.file, dir_.string());

    // A sparse file just over the limit: refused, with a message that says why.
    const auto big = dir_ / "big.json";
    std::ofstream(big).put(' ');
    // The limit is inclusive of 64 MiB, so one extra byte is the smallest size that must be
    // refused.
    std::filesystem::resize_file(big, 64u * 1024u * 1024u + 1u);
    EXPECT_FALSE(load_json_file(big, "big.json", &error));
    EXPECT_EQ(error.pos.line, 0);
    EXPECT_NE(error.message.find("64 MiB"), std::string::npos) << error.message;
}

}  // namespace
}  // namespace engine::content
