#pragma once

#include <QString>
#include <QtGlobal>

#include <algorithm>

// What a text field holds during an edit: its text, the selection (base where it started,
// extent where the cursor is; equal for a plain cursor; -1 for none) and the composing
// range of an input method (-1 for none).
struct TextEditingValue {
    QString text;
    qsizetype selectionBase = -1;
    qsizetype selectionExtent = -1;
    qsizetype composingStart = -1;
    qsizetype composingEnd = -1;

    static TextEditingValue withCursor(QString text, qsizetype cursor) {
        return TextEditingValue{std::move(text), cursor, cursor, -1, -1};
    }
    qsizetype selectionEnd() const { return std::max(selectionBase, selectionExtent); }

    friend bool operator==(const TextEditingValue&, const TextEditingValue&) = default;
};
