#pragma once

// Running the till's coroutines to their end inside a test. QCoro::waitFor never returns
// when the awaited task raises, so every task is wrapped here and what it raised is kept.

#include "resources/outcome.h"
#include "resources/request_state.h"
#include "services/exceptions.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace awaiting {

template <typename T> QCoro::Task<std::optional<QString>> catching(QCoro::Task<T> task) {
    try {
        co_await std::move(task);
    } catch (const PlainFailure& failure) {
        co_return failure.text();
    } catch (const std::exception& error) {
        co_return QString::fromUtf8(error.what());
    }
    co_return std::nullopt;
}

// Runs the task; gives the text of what it raised, or nothing when it ended normally.
template <typename T> std::optional<QString> raised(QCoro::Task<T> task) {
    return QCoro::waitFor(catching(std::move(task)));
}

template <typename T>
QCoro::Task<std::optional<T>> valueCatching(QCoro::Task<T> task, std::optional<QString>* error) {
    std::optional<T> result;
    try {
        T value = co_await std::move(task);
        result.emplace(std::move(value));
    } catch (const PlainFailure& failure) {
        *error = failure.text();
    } catch (const std::exception& e) {
        *error = QString::fromUtf8(e.what());
    }
    co_return result;
}

// Runs the task; gives its value, or nothing (with `error` set) when it raised.
template <typename T>
std::optional<T> valueOf(QCoro::Task<T> task, std::optional<QString>* error = nullptr) {
    std::optional<QString> ignored;
    return QCoro::waitFor(valueCatching(std::move(task), error ? error : &ignored));
}

template <typename T, typename ValueText>
QCoro::Task<QString> describing(QCoro::Task<Outcome<T>> task, ValueText valueText) {
    try {
        const Outcome<T> outcome = co_await std::move(task);
        co_return outcome.fold(
            [](const QString& text) -> QString { return QStringLiteral("failure: ") + text; },
            [&valueText](const T& value) -> QString { return valueText(value); });
    } catch (const PlainFailure& failure) {
        co_return QStringLiteral("plain: ") + failure.text();
    } catch (const ParseError&) {
        co_return QStringLiteral("parse error");
    } catch (const std::exception& error) {
        co_return QStringLiteral("error: ") + QString::fromUtf8(error.what());
    }
}

// What a repository or use case hands back, or what escaped it, as one comparable text:
// "failure: <text>", "plain: <text>", "parse error", or valueText(value). The wait is on the
// text because Outcome cannot be awaited on its own.
template <typename T, typename ValueText>
QString describe(QCoro::Task<Outcome<T>> task, ValueText valueText) {
    return QCoro::waitFor(describing(std::move(task), std::move(valueText)));
}

// "failure: <text>" or "value", for comparing the arm an Outcome took.
template <typename T> QString armOf(const Outcome<T>& outcome) {
    return outcome.fold(
        [](const QString& text) -> QString { return QStringLiteral("failure: ") + text; },
        [](const T&) -> QString { return QStringLiteral("value"); });
}

} // namespace awaiting
