/*
 * Wraps a page action in a coroutine that awaits it and turns any escaping exception into one
 * "UNHANDLED" diagnostic line, labelled with the given text when there is one.
 */
#include "services/async_action.h"

#include "services/diagnostics.h"
#include "services/exceptions.h"

namespace {
// Catch order matters. PlainFailure is also a std::exception, so it is caught first to log its
// QString text; anything not derived from std::exception is logged as "unknown error".
QCoro::Task<void> guarded(QCoro::Task<void> task, QString what) {
    const QString label = what.isEmpty() ? QString() : what + QStringLiteral(": ");
    try {
        co_await std::move(task);
    } catch (const PlainFailure& failure) {
        Diagnostics::write(QStringLiteral("UNHANDLED ") + label + failure.text());
    } catch (const std::exception& error) {
        Diagnostics::write(QStringLiteral("UNHANDLED ") + label + QString::fromUtf8(error.what()));
    } catch (...) {
        Diagnostics::write(QStringLiteral("UNHANDLED ") + label + QStringLiteral("unknown error"));
    }
}
} // namespace

void AsyncAction::launch(QCoro::Task<void> task, QString what) {
    // The returned task is dropped on purpose: guarded() never lets anything escape.
    [[maybe_unused]] auto running = guarded(std::move(task), std::move(what));
}
