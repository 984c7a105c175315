#pragma once

#include <QByteArrayView>
#include <QString>
#include <QVarLengthArray>

// A pull reader over JSON text that keeps what QJsonDocument forgets: whether a number was
// written with a fraction or an exponent (QJsonDocument reads 3.0 as the integer 3). It also
// lets a caller build records straight from the bytes, without a document in between.
// Every malformed input raises ParseError.
class StrictJsonReader {
public:
    enum class Kind { Object, Array, String, Number, True, False, Null };

    // A number as written: its text and whether it is a plain integer (no '.', 'e', 'E').
    struct Number {
        QByteArrayView text;
        bool integral = false;
    };

    explicit StrictJsonReader(QByteArrayView json) : m_data(json) {}

    // The kind of the next value (skips blanks first).
    Kind peek();

    // Objects: beginObject, then nextKey until it returns false; after each key read or skip
    // its value.
    void beginObject();
    bool nextKey(QString& key);
    // The same without decoding the key: gives its raw bytes when it holds no escape,
    // otherwise decodes into `decoded` and gives a view of its UTF-8 form.
    bool nextKeyRaw(QByteArrayView& key, QByteArray& decoded);

    // Arrays: beginArray, then hasNextElement before each element.
    void beginArray();
    bool hasNextElement();

    QString readString();
    Number readNumber();
    void skipValue();

    // Raises unless only blanks remain.
    void expectEnd();

    [[noreturn]] void fail(const char* what) const;

private:
    void skipBlanks();
    char peekChar();
    void expect(char c);
    // Positions of a string's contents; `escaped` tells whether it holds a backslash.
    QByteArrayView scanString(bool& escaped);
    static QString decodeEscaped(QByteArrayView raw, const StrictJsonReader& reader);

    QByteArrayView m_data;
    qsizetype m_pos = 0;
    // Per open container: true until its first member or element has been read.
    QVarLengthArray<bool, 16> m_depth;
};
