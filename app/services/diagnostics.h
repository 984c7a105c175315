#pragma once

#include <QString>

#include <functional>

// One-line diagnostics. Standard output by default; tests install their own sink.
// Callers must never pass a token, a password, a card number or a request body.
class Diagnostics {
public:
    using Sink = std::function<void(const QString&)>;

    static void write(const QString& line);
    // Installs a sink and returns the previous one; an empty sink restores standard output.
    static Sink setSink(Sink sink);
};
