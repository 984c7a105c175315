#pragma once

#include <QString>

#include <utility>
#include <variant>

// The result of every repository and use case: a failure text or a value.
// The only way to read it is fold, failure handler first.
template <typename T>
class Outcome {
public:
    static Outcome failure(QString message) { return Outcome(Failure{std::move(message)}); }
    static Outcome value(T value) { return Outcome(std::move(value)); }

    template <typename OnFailure, typename OnValue>
    auto fold(OnFailure&& onFailure, OnValue&& onValue) const {
        if (const auto* failure = std::get_if<Failure>(&m_data))
            return std::forward<OnFailure>(onFailure)(failure->message);
        return std::forward<OnValue>(onValue)(std::get<T>(m_data));
    }

private:
    struct Failure {
        QString message;
    };
    explicit Outcome(Failure failure) : m_data(std::move(failure)) {}
    explicit Outcome(T value) : m_data(std::in_place_type<T>, std::move(value)) {}

    std::variant<Failure, T> m_data;
};
