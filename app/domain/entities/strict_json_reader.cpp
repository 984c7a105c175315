/*
 * Implements the pull reader. A cursor m_pos walks the byte view, skipping blanks before each
 * token, and m_depth keeps one flag per open object or array so the comma rules hold at every
 * level. Callers drive it with beginObject and nextKey, or beginArray and hasNextElement, then
 * read each value with readString, readNumber or skipValue, and call expectEnd last. A string is
 * first scanned as a raw byte span and is decoded only when it holds a backslash. Every error goes
 * through fail, which raises ParseError naming the byte offset.
 */
#include "domain/entities/strict_json_reader.h"

#include "services/exceptions.h"

#include <cstring>

namespace {
// Deeper nesting than any reply of ours: refuse it rather than recurse without bound.
constexpr int kMaxDepth = 256;
} // namespace

// The message carries m_pos at the moment of failure, for example "JSON: unexpected end at byte
// 42". Because it never returns, callers need no value after it.
void StrictJsonReader::fail(const char* what) const {
    throw ParseError(QStringLiteral("JSON: ") + QString::fromLatin1(what) +
                     QStringLiteral(" at byte ") + QString::number(m_pos));
}

// Only space, newline, carriage return and tab count as blanks; any other byte stops the loop with
// m_pos resting on it.
void StrictJsonReader::skipBlanks() {
    while (m_pos < m_data.size()) {
        const char c = m_data[m_pos];
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t')
            return;
        ++m_pos;
    }
}

// Looks at the next non-blank byte without consuming it. End of input raises, so callers can index
// m_data[m_pos] safely afterwards.
char StrictJsonReader::peekChar() {
    skipBlanks();
    if (m_pos >= m_data.size())
        fail("unexpected end");
    return m_data[m_pos];
}

// Consumes exactly one byte, after blanks, and only when it matches.
void StrictJsonReader::expect(char c) {
    if (peekChar() != c)
        fail("unexpected character");
    ++m_pos;
}

// Decides by the first byte alone. Anything unrecognised is reported as Number, so readNumber
// rejects it, for example a stray '}' fails with "value expected". A leading 't', 'f' or 'n' is
// not checked further here; skipValue checks the whole word.
StrictJsonReader::Kind StrictJsonReader::peek() {
    switch (peekChar()) {
    case '{':
        return Kind::Object;
    case '[':
        return Kind::Array;
    case '"':
        return Kind::String;
    case 't':
        return Kind::True;
    case 'f':
        return Kind::False;
    case 'n':
        return Kind::Null;
    default:
        return Kind::Number;
    }
}

// The depth check comes after '{' is consumed. The pushed true means no member has been read yet
// at this level.
void StrictJsonReader::beginObject() {
    expect('{');
    if (m_depth.size() >= kMaxDepth)
        fail("nested too deeply");
    m_depth.append(true);
}

// A closing brace ends the object and pops its level. Otherwise a comma is required before every
// member except the first: in {"a":1,"b":2} the first call expects no comma, the second requires
// one. A trailing comma, as in {"a":1,}, fails with "member name expected".
bool StrictJsonReader::nextKeyRaw(QByteArrayView& key, QByteArray& decoded) {
    const char c = peekChar();
    bool& first = m_depth.last();
    if (c == '}') {
        ++m_pos;
        m_depth.removeLast();
        return false;
    }
    if (!first)
        expect(',');
    first = false;
    if (peekChar() != '"')
        fail("member name expected");
    bool escaped = false;
    const QByteArrayView raw = scanString(escaped);
    // key views the bytes held in decoded, so the caller's decoded buffer must outlive key.
    if (escaped) {
        decoded = decodeEscaped(raw, *this).toUtf8();
        key = decoded;
    } else {
        key = raw;
    }
    expect(':');
    return true;
}

// decoded lives in this frame until raw has been converted, which keeps the view valid during the
// conversion.
bool StrictJsonReader::nextKey(QString& key) {
    QByteArrayView raw;
    QByteArray decoded;
    if (!nextKeyRaw(raw, decoded))
        return false;
    key = QString::fromUtf8(raw);
    return true;
}

// The same depth rule and first-element flag as beginObject.
void StrictJsonReader::beginArray() {
    expect('[');
    if (m_depth.size() >= kMaxDepth)
        fail("nested too deeply");
    m_depth.append(true);
}

// Follows the same comma rule as nextKeyRaw. For a trailing comma, as in [1,], this returns true
// and the value reader then fails on ']'.
bool StrictJsonReader::hasNextElement() {
    const char c = peekChar();
    bool& first = m_depth.last();
    if (c == ']') {
        ++m_pos;
        m_depth.removeLast();
        return false;
    }
    if (!first)
        expect(',');
    first = false;
    return true;
}

// Callers have already checked that m_pos is on the opening quote. Returns the bytes between the
// quotes, undecoded. A backslash skips the next byte, so \" does not end the string. A raw byte
// below 0x20 raises. A backslash as the last byte pushes m_pos past the end, and the loop then
// reports "unterminated string".
QByteArrayView StrictJsonReader::scanString(bool& escaped) {
    ++m_pos; // the opening quote
    const qsizetype start = m_pos;
    const char* data = m_data.data();
    const qsizetype size = m_data.size();
    escaped = false;
    while (m_pos < size) {
        const unsigned char c = static_cast<unsigned char>(data[m_pos]);
        if (c == '"') {
            const QByteArrayView raw = m_data.sliced(start, m_pos - start);
            ++m_pos;
            return raw;
        }
        if (c == '\\') {
            escaped = true;
            m_pos += 2;
            continue;
        }
        if (c < 0x20)
            fail("control character in a string");
        ++m_pos;
    }
    fail("unterminated string");
}

namespace {
// Returns -1 for a non-hex byte so the caller can reject it.
int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

QString StrictJsonReader::decodeEscaped(QByteArrayView raw, const StrictJsonReader& reader) {
    QString out;
    out.reserve(raw.size());
    qsizetype i = 0;
    while (i < raw.size()) {
        const qsizetype backslash = raw.indexOf('\\', i);
        const qsizetype end = backslash < 0 ? raw.size() : backslash;
        if (end > i)
            out += QString::fromUtf8(raw.sliced(i, end - i));
        if (backslash < 0)
            break;
        // Makes sure a letter follows the backslash before it is indexed.
        if (backslash + 1 >= raw.size())
            reader.fail("broken escape");
        const char e = raw[backslash + 1];
        i = backslash + 2;
        switch (e) {
        case '"':
            out += QLatin1Char('"');
            break;
        case '\\':
            out += QLatin1Char('\\');
            break;
        case '/':
            out += QLatin1Char('/');
            break;
        case 'b':
            out += QLatin1Char('\b');
            break;
        case 'f':
            out += QLatin1Char('\f');
            break;
        case 'n':
            out += QLatin1Char('\n');
            break;
        case 'r':
            out += QLatin1Char('\r');
            break;
        case 't':
            out += QLatin1Char('\t');
            break;
        case 'u': {
            if (i + 4 > raw.size())
                reader.fail("broken \\u escape");
            int unit = 0;
            for (int k = 0; k < 4; ++k) {
                const int h = hexValue(raw[i + k]);
                if (h < 0)
                    reader.fail("broken \\u escape");
                unit = unit * 16 + h;
            }
            i += 4;
            out += QChar(static_cast<char16_t>(unit));
            break;
        }
        default:
            reader.fail("unknown escape");
        }
    }
    return out;
}

// Must be called on a quote. A string without escapes is converted straight from its bytes.
QString StrictJsonReader::readString() {
    if (peekChar() != '"')
        fail("text expected");
    bool escaped = false;
    const QByteArrayView raw = scanString(escaped);
    return escaped ? decodeEscaped(raw, *this) : QString::fromUtf8(raw);
}

// Checks the JSON number grammar and returns the written text unconverted. "-7" gives integral
// true; "12.5" or "1e3" gives false. A leading zero is taken alone, so in "012" only "0" is
// returned and the '1' then fails at the next comma or closing check.
StrictJsonReader::Number StrictJsonReader::readNumber() {
    // Called for its effect of skipping blanks and raising at end of input.
    peekChar();
    const qsizetype start = m_pos;
    const qsizetype size = m_data.size();
    auto isDigit = [&](qsizetype p) { return p < size && m_data[p] >= '0' && m_data[p] <= '9'; };
    bool integral = true;
    if (m_pos < size && m_data[m_pos] == '-')
        ++m_pos;
    if (!isDigit(m_pos))
        fail("value expected");
    if (m_data[m_pos] == '0') {
        ++m_pos;
    } else {
        while (isDigit(m_pos))
            ++m_pos;
    }
    if (m_pos < size && m_data[m_pos] == '.') {
        integral = false;
        ++m_pos;
        if (!isDigit(m_pos))
            fail("digit expected after the decimal point");
        while (isDigit(m_pos))
            ++m_pos;
    }
    if (m_pos < size && (m_data[m_pos] == 'e' || m_data[m_pos] == 'E')) {
        integral = false;
        ++m_pos;
        if (m_pos < size && (m_data[m_pos] == '+' || m_data[m_pos] == '-'))
            ++m_pos;
        if (!isDigit(m_pos))
            fail("digit expected in the exponent");
        while (isDigit(m_pos))
            ++m_pos;
    }
    return Number{m_data.sliced(start, m_pos - start), integral};
}

// Consumes one complete value of any kind and validates it as the readers would. Nested containers
// recurse through beginObject and beginArray, which enforce kMaxDepth.
void StrictJsonReader::skipValue() {
    switch (peek()) {
    case Kind::Object: {
        beginObject();
        QByteArrayView key;
        QByteArray decoded;
        while (nextKeyRaw(key, decoded))
            skipValue();
        return;
    }
    case Kind::Array:
        beginArray();
        while (hasNextElement())
            skipValue();
        return;
    case Kind::String: {
        bool escaped = false;
        const QByteArrayView raw = scanString(escaped);
        if (escaped)
            decodeEscaped(raw, *this); // validates the escapes
        return;
    }
    case Kind::Number:
        readNumber();
        return;
    case Kind::True:
    case Kind::False:
    case Kind::Null: {
        static constexpr const char* words[] = {"true", "false", "null"};
        // The kind was chosen from the first byte only, so here the whole word is compared. "nul"
        // or "tru" raises "unknown word".
        const Kind kind = peek();
        const char* word = words[kind == Kind::True ? 0 : (kind == Kind::False ? 1 : 2)];
        const qsizetype len = static_cast<qsizetype>(std::strlen(word));
        if (m_data.size() - m_pos < len || std::memcmp(m_data.data() + m_pos, word, len) != 0)
            fail("unknown word");
        m_pos += len;
        return;
    }
    }
}

// After the top-level value, only blanks may remain; for example "{} x" raises.
void StrictJsonReader::expectEnd() {
    skipBlanks();
    if (m_pos != m_data.size())
        fail("trailing characters");
}
