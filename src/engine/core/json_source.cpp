/*
 * Parses strict JSON text into a value tree and, beside it, a map from paths such as $.a[3] to
 * line and column, so that later checks on the content can point at the source. A file is read
 * whole, then a single-use recursive-descent parser walks it with one shared cursor, recording
 * positions as it descends. The first error fills in an error record and unwinds the whole descent
 * by exception, which is turned into an empty result at the top. Position lookups afterwards fall
 * back to the nearest recorded ancestor when a path has no entry of its own.
 */
#include "engine/core/json_source.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

namespace engine::content {
namespace {

// Bounds the recursion of parse_value, and with it the call stack that nested input can use up.
constexpr int kMaxDepth = 200;
// Arrays with more scalars than this (heightfields, curves) keep only the array's position.
constexpr std::size_t kMaxRecordedScalars = 64;
// Widened to uintmax_t so that the size sum in load_json_file is compared without narrowing.
constexpr std::uintmax_t kMaxFileSize = 64u * 1024u * 1024u;

// Plain ASCII ranges rather than the <cctype> functions, so the result does not depend on the
// locale or on the sign of char.
bool is_ident_start(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool is_ident_char(char c) { return is_ident_start(c) || (c >= '0' && c <= '9'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Fills a fixed width from the right and pads with zeros: hex(10, 4) gives "000A".
std::string hex(unsigned value, int digits) {
    static const char* const kDigits = "0123456789ABCDEF";
    std::string out(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, value >>= 4)
        out[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
    return out;
}

// A JSON string literal for `text` (which is taken to be UTF-8; non-ASCII passes through).
std::string quote_json(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20)
                    out += "\\u" + hex(static_cast<unsigned char>(c), 4);
                else
                    out += c;
        }
    }
    out += '"';
    return out;
}

// Picks the shortest encoding for the code point. For 0x20AC the third branch gives 0xE0|2, 0x80|2
// and 0x80|0x2C, that is E2 82 AC. Surrogates are not checked here; parse_escape rejects or
// combines them before calling.
void append_utf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Checks the UTF-8 sequence starting at text[i] (a byte >= 0x80). Returns its length, or 0
// and a reason.
std::size_t utf8_sequence(std::string_view text, std::size_t i, const char** reason) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned lead = byte(i);
    std::size_t length = 0;
    unsigned low = 0x80, high = 0xBF;  // allowed range of the second byte
    const char* second_reason = "";
    // The branches run in ascending order, so each one only tests its upper bound. C0 and C1 could
    // only encode values below 0x80, which fit in one byte.
    if (lead < 0xC0) {
        *reason = "invalid UTF-8: unexpected continuation byte";
        return 0;
    } else if (lead < 0xC2) {
        *reason = "invalid UTF-8: overlong sequence";
        return 0;
    } else if (lead < 0xE0) {
        length = 2;
    } else if (lead < 0xF0) {
        length = 3;
        // E0 with a second byte below A0 would encode a value under 0x800, which fits in two
        // bytes; ED with one above 9F would land in D800..DFFF.
        if (lead == 0xE0) {
            low = 0xA0;
            second_reason = "invalid UTF-8: overlong sequence";
        } else if (lead == 0xED) {
            high = 0x9F;
            second_reason = "invalid UTF-8: encoded surrogate";
        }
    } else if (lead < 0xF5) {
        length = 4;
        // F0 with a second byte below 90 stays under 0x10000, which fits in three bytes. F4 8F BF
        // BF is U+10FFFF, so a larger second byte is past the end of Unicode.
        if (lead == 0xF0) {
            low = 0x90;
            second_reason = "invalid UTF-8: overlong sequence";
        } else if (lead == 0xF4) {
            high = 0x8F;
            second_reason = "invalid UTF-8: code point above U+10FFFF";
        }
    } else {
        *reason = "invalid UTF-8: byte that never appears in UTF-8";
        return 0;
    }
    // The bounds test comes first, so a sequence cut off by the end of the text is reported as
    // incomplete and not read past.
    for (std::size_t k = 1; k < length; ++k) {
        if (i + k >= text.size() || (byte(i + k) & 0xC0) != 0x80) {
            *reason = "invalid UTF-8: incomplete sequence";
            return 0;
        }
        // Only the second byte has a narrowed range; later ones just have to be continuation
        // bytes.
        if (k == 1 && (byte(i + 1) < low || byte(i + 1) > high)) {
            *reason = second_reason;
            return 0;
        }
    }
    return length;
}

// Needs a length that utf8_sequence returned for the same index and that is not 0; nothing is
// validated again here.
std::uint32_t decode_utf8(std::string_view text, std::size_t i, std::size_t length) {
    const auto byte = [&](std::size_t k) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(text[k]));
    };
    // Indexed by sequence length; each mask keeps the payload bits of the lead byte. E2 82 AC
    // starts as 2, becomes 0x82 after the second byte and 0x20AC after the third.
    static constexpr std::uint32_t kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    std::uint32_t cp = byte(i) & kLeadMask[length];
    for (std::size_t k = 1; k < length; ++k) cp = (cp << 6) | (byte(i + k) & 0x3F);
    return cp;
}

// Carries no data: fail() stores the details in the parser before throwing, and run() picks them
// up.
struct Failure {};

}  // namespace

// Parts that are not set are left out; a line of 0 means there is no position. With everything set
// the result reads like "level.json:3:5: $.a: warning: text".
std::string ContentError::format() const {
    std::string out = file;
    if (pos.line > 0) out += ':' + std::to_string(pos.line) + ':' + std::to_string(pos.column);
    if (!out.empty()) out += ": ";
    if (!json_path.empty()) out += json_path + ": ";
    if (warning) out += "warning: ";
    out += message;
    return out;
}

// Keys that look like identifiers use the dot form and others a quoted index: "hp" under $ gives
// $.hp, while "max hp" gives $["max hp"]. The empty key and keys starting with a digit are quoted
// too. The parser records positions under these strings, so lookups must build their paths the
// same way.
std::string json_path_key(std::string_view parent, std::string_view key) {
    std::string out(parent);
    bool ident = !key.empty() && is_ident_start(key[0]);
    for (char c : key) ident = ident && is_ident_char(c);
    if (ident) {
        out += '.';
        out += key;
    } else {
        out += '[' + quote_json(key) + ']';
    }
    return out;
}

std::string json_path_index(std::string_view parent, std::size_t index) {
    std::string out(parent);
    out += '[' + std::to_string(index) + ']';
    return out;
}

SourcePos JsonDocument::position(std::string_view json_path) const {
    // An exact match needs no parsing of the path, and this is the usual case for members and for
    // elements of short arrays.
    if (auto it = positions_.find(std::string(json_path)); it != positions_.end()) return it->second;

    // Lengths of the path's well-formed ancestors, shortest first; parsing stops at the first
    // component that does not look like one.
    std::vector<std::size_t> ancestors;
    const std::size_t n = json_path.size();
    std::size_t k = 0;
    if (n > 0 && json_path[0] == '$') {
        k = 1;
        ancestors.push_back(k);
    }
    // Each round starts with k at the end of a complete ancestor and moves it past one component.
    // For $.a[3].b the stored lengths are 1, 3, 6 and 8. A path that does not start with $ leaves
    // the list empty and skips the loop.
    while (!ancestors.empty() && k < n) {
        std::size_t j = k + 1;
        if (json_path[k] == '.') {
            while (j < n && is_ident_char(json_path[j])) ++j;
            if (j == k + 1) break;
            k = j;
        } else if (json_path[k] == '[' && j < n && json_path[j] == '"') {
            // A backslash skips the character after it, so an escaped quote inside the key does
            // not end it; this relies on the escaping done by quote_json.
            for (++j; j < n && json_path[j] != '"'; ++j)
                if (json_path[j] == '\\') ++j;
            if (j + 1 >= n || json_path[j + 1] != ']') break;
            k = j + 2;
        } else if (json_path[k] == '[') {
            while (j < n && is_digit(json_path[j])) ++j;
            if (j == k + 1 || j >= n || json_path[j] != ']') break;
            k = j + 1;
        } else {
            break;
        }
        ancestors.push_back(k);
    }
    // Longest first, so the closest recorded ancestor wins: if $.a[3] was not recorded, the
    // position of $.a is returned.
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
        if (*it >= n) continue;  // the path itself, already looked up
        auto found = positions_.find(std::string(json_path.substr(0, *it)));
        if (found != positions_.end()) return found->second;
    }
    // With no recorded ancestor at all, the start of the file is the answer.
    return {1, 1};
}

ContentError JsonDocument::error(std::string json_path, std::string message) const {
    ContentError e;
    e.file = file_;
    // Must run before the path is moved into the record below, or the lookup would see a
    // moved-from string.
    e.pos = position(json_path);
    e.json_path = std::move(json_path);
    e.message = std::move(message);
    return e;
}

// Good for one run: the cursor is not reset and the finished document is moved out. It holds only
// a view of the text, which must outlive the call to run().
class JsonParser {
  public:
    JsonParser(std::string_view text, std::string file) : text_(text) { doc_.file_ = std::move(file); }

    std::optional<JsonDocument> run(ContentError* error) {
        try {
            // A UTF-8 byte-order mark is invisible in editors, so it takes no column.
            if (text_.substr(0, 3) == "\xEF\xBB\xBF") i_ = line_start_ = column_offset_ = 3;
            // Whitespace is skipped before "$" is recorded, so the root's position is that of its
            // first byte and not of the file's start.
            skip_whitespace();
            if (at_end()) fail(here(), "", "empty input: expected a JSON value");
            record("$", here());
            doc_.root_ = parse_value("$");
            skip_whitespace();
            if (!at_end()) fail(here(), "", "expected end of input after the JSON value, found " + found());
            return std::move(doc_);
        } catch (const Failure&) {
            // The caller may pass null when it only needs to know whether parsing worked.
            if (error) *error = std::move(error_);
            return std::nullopt;
        }
    }

  private:
    bool at_end() const { return i_ >= text_.size(); }
    // Yields a zero byte at the end, so callers can compare with an expected character without a
    // bounds check. A real zero byte in the text looks the same here, which is why found() asks
    // at_end() first.
    char peek() const { return at_end() ? '\0' : text_[i_]; }
    unsigned char byte_at(std::size_t k) const { return static_cast<unsigned char>(text_[k]); }

    // Position of the current byte. Columns are counted incrementally: positions are asked
    // for in increasing order within a line, which keeps one long minified line linear.
    SourcePos here() {
        if (column_offset_ > i_) column_offset_ = line_start_, column_ = 1;
        // Continuation bytes are not counted, so columns are code points: after a two-byte
        // character at column 1 the next one is at column 2.
        for (; column_offset_ < i_; ++column_offset_)
            if ((byte_at(column_offset_) & 0xC0) != 0x80) ++column_;
        return {line_, column_};
    }

    void skip_whitespace() {
        for (; !at_end(); ++i_) {
            const char c = text_[i_];
            if (c == '\n') {
                // Line tracking happens only here. That is enough because a raw newline inside a
                // string is rejected as a control character.
                ++line_;
                line_start_ = column_offset_ = i_ + 1;
                column_ = 1;
            } else if (c != ' ' && c != '\t' && c != '\r') {
                break;
            }
        }
    }

    // Does not return, so callers need no value after it. The file name is copied and the rest
    // moved in before the throw.
    [[noreturn]] void fail(SourcePos pos, std::string path, std::string message) {
        error_.file = doc_.file_;
        error_.pos = pos;
        error_.json_path = std::move(path);
        error_.message = std::move(message);
        throw Failure{};
    }

    // What stands at the current byte, for "expected X, found Y".
    std::string found() const {
        if (at_end()) return "end of input";
        const char c = text_[i_];
        if (is_ident_char(c)) {
            // An identifier-like word is quoted up to 20 characters to keep the message short.
            std::size_t end = i_;
            while (end < text_.size() && end - i_ < 20 && is_ident_char(text_[end])) ++end;
            return "'" + std::string(text_.substr(i_, end - i_)) + "'";
        }
        const unsigned char b = byte_at(i_);
        if (b < 0x20 || b == 0x7F) return "control character U+" + hex(b, 4);
        // An apostrophe is put in double quotes, since ''' would be hard to read.
        if (b < 0x80) return c == '\'' ? "\"'\"" : "'" + std::string(1, c) + "'";
        const char* reason = nullptr;
        if (std::size_t length = utf8_sequence(text_, i_, &reason))
            return "character U+" + hex(decode_utf8(text_, i_, length), 4);
        return "byte 0x" + hex(b, 2);
    }

    void record(std::string path, SourcePos pos) { doc_.positions_.insert_or_assign(std::move(path), pos); }

    // Expects the cursor on the first byte of the value, with whitespace already skipped, and
    // leaves it just past the value. The first byte alone decides between the container, string
    // and number parsers.
    nlohmann::json parse_value(const std::string& path) {
        switch (peek()) {
            case '{':
                return parse_object(path);
            case '[':
                return parse_array(path);
            case '"':
                return parse_string(path);
            case '-':
            case '0':
            case '1':
            case '2':
            case '3':
            case '4':
            case '5':
            case '6':
            case '7':
            case '8':
            case '9':
                return parse_number(path);
            default:
                break;
        }
        if (literal("true")) return true;
        if (literal("false")) return false;
        if (literal("null")) return nullptr;
        fail(here(), path, "expected a value, found " + found());
    }

    // Moves the cursor only on a match, so the next word can be tried from the same place and the
    // error message shows what stands there.
    bool literal(std::string_view word) {
        if (text_.substr(i_, word.size()) != word) return false;
        const std::size_t end = i_ + word.size();
        if (end < text_.size() && is_ident_char(text_[end])) return false;  // "nullx" is no null
        i_ = end;
        return true;
    }

    // The 200th nested container is accepted and the 201st fails. Callers lower depth_ again on
    // each normal return; after a failure the parser is not used further, so nothing has to
    // restore it.
    void enter(const std::string& path) {
        if (++depth_ > kMaxDepth)
            fail(here(), path, "nesting deeper than " + std::to_string(kMaxDepth) + " levels");
    }

    nlohmann::json parse_object(const std::string& path) {
        enter(path);
        ++i_;
        nlohmann::json object = nlohmann::json::object();
        skip_whitespace();
        if (peek() == '}') {
            ++i_;
            --depth_;
            return object;
        }
        for (;;) {
            // The closing brace is offered only before the first member, because after a comma it
            // is an error of its own.
            if (peek() != '"')
                fail(here(), path,
                     std::string(object.empty() ? "expected a string key or '}'" : "expected a string key") +
                         ", found " + found());
            // Taken before parse_string moves the cursor, since a member's position is that of its
            // key and not of its value.
            const SourcePos key_pos = here();
            std::string key = parse_string(path);
            std::string member = json_path_key(path, key);
            if (object.contains(key)) {
                const SourcePos first = doc_.position(member);
                fail(key_pos, member,
                     "duplicate key " + quote_json(key) + " (first at " + std::to_string(first.line) + ":" +
                         std::to_string(first.column) + ")");
            }
            skip_whitespace();
            if (peek() != ':')
                fail(here(), member, "expected ':' after key " + quote_json(key) + ", found " + found());
            ++i_;
            skip_whitespace();
            record(member, key_pos);
            // The right side is evaluated first in C++17, so the member enters the object only
            // after its value has parsed.
            object[std::move(key)] = parse_value(member);
            skip_whitespace();
            if (peek() == ',') {
                // Saved before stepping over the comma, so a trailing comma is reported where it
                // stands and not at the closing brace.
                const SourcePos comma = here();
                ++i_;
                skip_whitespace();
                if (peek() == '}') fail(comma, path, "trailing comma before '}'");
                continue;
            }
            if (peek() == '}') {
                ++i_;
                --depth_;
                return object;
            }
            fail(here(), path, "expected ',' or '}' after object member, found " + found());
        }
    }

    nlohmann::json parse_array(const std::string& path) {
        enter(path);
        ++i_;
        nlohmann::json array = nlohmann::json::array();
        skip_whitespace();
        if (peek() == ']') {
            ++i_;
            --depth_;
            return array;
        }
        // Scalar positions wait here while every element so far is a scalar, and are dropped
        // once there are too many of them.
        std::vector<SourcePos> scalars;
        // While deferring is set, no container has been seen yet. Once dropped is set, scalars of
        // this array are no longer recorded, even after a later container, though containers still
        // are.
        bool deferring = true, dropped = false;
        for (;;) {
            const std::size_t index = array.size();
            const SourcePos pos = here();
            const bool container = peek() == '{' || peek() == '[';
            std::string element = json_path_index(path, index);
            if (container) {
                // The first container ends the waiting: the scalars seen so far are written out,
                // and from here on each element is recorded directly.
                if (deferring) {
                    for (std::size_t k = 0; k < scalars.size(); ++k)
                        record(json_path_index(path, k), scalars[k]);
                    scalars = {};
                    deferring = false;
                }
                record(element, pos);
            } else if (!dropped) {
                if (!deferring) {
                    record(element, pos);
                } else if (scalars.size() < kMaxRecordedScalars) {
                    scalars.push_back(pos);
                } else {
                    // Reached by the 65th leading scalar. The 64 waiting positions are released,
                    // and a lookup for one of these elements ends up at the array.
                    scalars = {};
                    dropped = true;
                }
            }
            array.push_back(parse_value(element));
            skip_whitespace();
            if (peek() == ',') {
                const SourcePos comma = here();
                ++i_;
                skip_whitespace();
                if (peek() == ']') fail(comma, path, "trailing comma before ']'");
                continue;
            }
            if (peek() == ']') {
                ++i_;
                --depth_;
                // Has an effect only for arrays of 1 to 64 scalars without a container; otherwise
                // the list is already empty.
                for (std::size_t k = 0; k < scalars.size(); ++k) record(json_path_index(path, k), scalars[k]);
                return array;
            }
            fail(here(), path, "expected ',' or ']' after array element, found " + found());
        }
    }

    // Returns 0x10000 for a bad digit or too little text. Four hex digits reach at most 0xFFFF, so
    // that value cannot be mistaken for a result.
    unsigned hex4(std::size_t at) const {
        if (at + 4 > text_.size()) return 0x10000;
        unsigned value = 0;
        for (std::size_t k = at; k < at + 4; ++k) {
            const char c = text_[k];
            unsigned digit = 0;
            if (c >= '0' && c <= '9')
                digit = static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                digit = static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                digit = static_cast<unsigned>(c - 'A' + 10);
            else
                return 0x10000;
            value = value * 16 + digit;
        }
        return value;
    }

    // Used for keys and values alike, with the cursor on the opening quote. For a key the path is
    // that of the enclosing object, as the member has no name yet.
    std::string parse_string(const std::string& path) {
        ++i_;  // the opening quote
        std::string out;
        for (;;) {
            const std::size_t run = i_;
            // Plain ASCII is gathered into a run and appended in one go; the loop stops at bytes
            // that need a decision.
            while (!at_end()) {
                const unsigned char b = byte_at(i_);
                if (b == '"' || b == '\\' || b < 0x20 || b >= 0x80) break;
                ++i_;
            }
            out.append(text_.substr(run, i_ - run));
            if (at_end()) fail(here(), path, "expected '\"' to close the string, found end of input");
            const unsigned char b = byte_at(i_);
            if (b == '"') {
                ++i_;
                return out;
            }
            if (b < 0x20)
                fail(here(), path, "control character U+" + hex(b, 4) + " in string must be escaped");
            // The sequence is checked as a whole and copied unchanged, so the output stays valid
            // UTF-8.
            if (b >= 0x80) {
                const char* reason = nullptr;
                const std::size_t length = utf8_sequence(text_, i_, &reason);
                if (length == 0) fail(here(), path, reason);
                out.append(text_.substr(i_, length));
                i_ += length;
                continue;
            }
            parse_escape(path, out);
        }
    }

    // The cursor stays on the backslash until the escape is accepted, so errors point at the start
    // of the escape.
    void parse_escape(const std::string& path, std::string& out) {
        const char c = i_ + 1 < text_.size() ? text_[i_ + 1] : '\0';
        switch (c) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                const unsigned cp = hex4(i_ + 2);
                if (cp > 0xFFFF) fail(here(), path, "expected 4 hex digits after \\u");
                if (cp >= 0xDC00 && cp <= 0xDFFF)
                    fail(here(), path,
                         "lone surrogate \\u" + hex(cp, 4) + " (a low surrogate without a high one)");
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    // The substr start cannot be out of range: hex4 has just succeeded, so at
                    // least i_ + 6 bytes exist.
                    const unsigned low = text_.substr(i_ + 6, 2) == "\\u" ? hex4(i_ + 8) : 0x10000;
                    if (low < 0xDC00 || low > 0xDFFF)
                        fail(here(), path,
                             "lone surrogate \\u" + hex(cp, 4) +
                                 " (a high surrogate must be followed by \\uDC00-\\uDFFF)");
                    append_utf8(out, 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00));
                    i_ += 12;
                    return;
                }
                append_utf8(out, cp);
                i_ += 6;
                return;
            }
            default: {
                std::string what;
                // A missing character also arrives as zero, so the end of the text is tested
                // first.
                if (i_ + 1 >= text_.size())
                    what = "at end of input";
                else if (static_cast<unsigned char>(c) >= 0x21 && static_cast<unsigned char>(c) < 0x7F)
                    what = std::string("'\\") + c + "'";
                else
                    what = "of byte 0x" + hex(static_cast<unsigned char>(c), 2);
                fail(here(), path,
                     "invalid escape " + what + " (valid: \\\" \\\\ \\/ \\b \\f \\n \\r \\t \\uXXXX)");
            }
        }
        i_ += 2;
    }

    // Checks the JSON grammar by hand first, because from_chars accepts forms that JSON forbids,
    // such as leading zeros. Whatever follows the number is left for the caller to judge.
    nlohmann::json parse_number(const std::string& path) {
        const SourcePos start_pos = here();
        const std::size_t start = i_;
        bool integer = true;
        if (peek() == '-') ++i_;
        if (!is_digit(peek())) fail(here(), path, "expected a digit after '-', found " + found());
        if (peek() == '0') {
            ++i_;
            if (is_digit(peek())) fail(start_pos, path, "leading zeros are not allowed in numbers");
        } else {
            while (is_digit(peek())) ++i_;
        }
        if (peek() == '.') {
            integer = false;
            ++i_;
            if (!is_digit(peek())) fail(here(), path, "expected a digit after '.', found " + found());
            while (is_digit(peek())) ++i_;
        }
        if (peek() == 'e' || peek() == 'E') {
            integer = false;
            ++i_;
            if (peek() == '+' || peek() == '-') ++i_;
            if (!is_digit(peek())) fail(here(), path, "expected a digit in the exponent, found " + found());
            while (is_digit(peek())) ++i_;
        }
        const char* first = text_.data() + start;
        const char* last = text_.data() + i_;
        // Signed is tried first, then unsigned, then double. 9223372036854775808 is one too large
        // for int64 and is kept as uint64; 18446744073709551616 fits neither and becomes a double.
        // Numbers with a fraction or exponent go straight to double, even 1e2.
        if (integer) {
            std::int64_t value = 0;
            if (auto r = std::from_chars(first, last, value); r.ec == std::errc{} && r.ptr == last)
                return value;
            std::uint64_t unsigned_value = 0;
            if (auto r = std::from_chars(first, last, unsigned_value); r.ec == std::errc{} && r.ptr == last)
                return unsigned_value;
        }
        double value = 0;
        // from_chars ignores the locale, so the decimal separator is a point everywhere, and it
        // needs no terminated string.
        const auto r = std::from_chars(first, last, value);
        if (r.ec != std::errc{} || r.ptr != last) {
            // Long numbers are cut to 40 characters for the message.
            std::string shown(text_.substr(start, std::min<std::size_t>(i_ - start, 40)));
            if (i_ - start > 40) shown += "...";
            fail(start_pos, path, "number " + shown + " is out of range for a double");
        }
        return value;
    }

    std::string_view text_;
    JsonDocument doc_;
    ContentError error_;
    std::size_t i_ = 0;
    int depth_ = 0;
    int line_ = 1;
    std::size_t line_start_ = 0;
    std::size_t column_offset_ = 0;  // `column_` is the column of this byte
    int column_ = 1;
};

std::optional<JsonDocument> parse_json(std::string_view text, std::string file, ContentError* error) {
    return JsonParser(text, std::move(file)).run(error);
}

std::optional<JsonDocument> load_json_file(const std::filesystem::path& path, std::string display_name,
                                           ContentError* error) {
    if (display_name.empty()) display_name = path.string();
    // Resets the whole record first, so nothing from an earlier error remains in a reused one.
    const auto failed = [&](std::string message) -> std::optional<JsonDocument> {
        if (error) {
            *error = ContentError{};
            error->file = display_name;
            error->message = std::move(message);
        }
        return std::nullopt;
    };

    // The deleter closes the file on every path out, including the early returns.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return failed(std::string("cannot open file: ") + std::strerror(errno));

    std::string text;
    char buffer[65536];
    for (;;) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
        if (n > 0) {
            // Tested before appending, so the text in memory never grows past the limit. The count
            // is of bytes actually read, not a size reported by the file system.
            if (text.size() + n > kMaxFileSize)
                return failed("file is larger than the limit of 64 MiB for a content file");
            text.append(buffer, n);
        }
        // A short read means either the end of the file or an error, and ferror tells them apart.
        // An empty file passes here and is rejected by the parser.
        if (n < sizeof buffer) {
            if (std::ferror(file.get()))
                return failed(std::string("cannot read file: ") + std::strerror(errno));
            break;
        }
    }
    // The text is a local that the parser only views, which works because parsing is finished
    // before this function returns.
    return parse_json(text, std::move(display_name), error);
}

}  // namespace engine::content
