/*
 * Sends each diagnostic line to the installed sink, or otherwise to standard output as UTF-8
 * followed by a newline and an immediate flush.
 */
#include "services/diagnostics.h"

#include <cstdio>

namespace {
Diagnostics::Sink& currentSink() {
    static Diagnostics::Sink sink;
    return sink;
}
} // namespace

void Diagnostics::write(const QString& line) {
    // An empty std::function tests false, so after setSink({}) lines go back to standard output.
    if (auto& sink = currentSink()) {
        sink(line);
        return;
    }
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

Diagnostics::Sink Diagnostics::setSink(Sink sink) {
    // Moves the current sink out before replacing it, so the caller can reinstall it later.
    Sink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}
