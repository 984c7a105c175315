#pragma once

#include <QString>

// A text field that a screen owns, as the core sees it: read and replace its text. The
// screens wrap their line edits in it; tests and the core use PlainTextController.
class TextController {
public:
    virtual ~TextController() = default;
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
};

// A field's text held as a plain value.
class PlainTextController : public TextController {
public:
    explicit PlainTextController(QString text = {}) : m_text(std::move(text)) {}
    QString text() const override { return m_text; }
    void setText(const QString& text) override { m_text = text; }

private:
    QString m_text;
};
