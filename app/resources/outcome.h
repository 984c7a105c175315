#pragma once

#include <QString>
#include <QStringBuilder>

#include <type_traits>
#include <utility>
#include <variant>

namespace outcome_detail {
template <typename T>
struct IsStringBuilder : std::false_type {};
template <typename A, typename B>
struct IsStringBuilder<QStringBuilder<A, B>> : std::true_type {};

// The type a fold gives back: the handlers' common type, or QString when both give text
// (one may give a QString and the other a string concatenation).
template <typename A, typename B>
struct FoldResult {
    using type = std::conditional_t<
        std::is_same_v<A, B>, A,
        std::conditional_t<std::is_constructible_v<QString, A> && std::is_constructible_v<QString, B>,
                           QString, std::common_type_t<A, B>>>;
};
} // namespace outcome_detail

// The result of every repository and use case: a failure text or a value.
// The only way to read it is fold, failure handler first.
template <typename T>
class Outcome {
public:
    // Only so that an Outcome can be awaited synchronously (QCoro::waitFor needs it):
    // a default Outcome is a failure without text.
    Outcome() : m_data(Failure{}) {}

    static Outcome failure(QString message) { return Outcome(Failure{std::move(message)}); }
    static Outcome value(T value) { return Outcome(std::move(value)); }

    template <typename OnFailure, typename OnValue>
    auto fold(OnFailure&& onFailure, OnValue&& onValue) const {
        using A = std::decay_t<std::invoke_result_t<OnFailure, const QString&>>;
        using B = std::decay_t<std::invoke_result_t<OnValue, const T&>>;
        // A handler that returns a string concatenation hands back references to its own
        // temporaries; make it return QString instead.
        static_assert(!outcome_detail::IsStringBuilder<A>::value &&
                          !outcome_detail::IsStringBuilder<B>::value,
                      "fold handlers must return QString (-> QString), not a string concatenation");
        using R = typename outcome_detail::FoldResult<A, B>::type;
        if (const auto* failure = std::get_if<Failure>(&m_data)) {
            if constexpr (std::is_void_v<R>)
                std::forward<OnFailure>(onFailure)(failure->message);
            else
                return R(std::forward<OnFailure>(onFailure)(failure->message));
        } else {
            if constexpr (std::is_void_v<R>)
                std::forward<OnValue>(onValue)(std::get<T>(m_data));
            else
                return R(std::forward<OnValue>(onValue)(std::get<T>(m_data)));
        }
    }

private:
    struct Failure {
        QString message;
    };
    explicit Outcome(Failure failure) : m_data(std::move(failure)) {}
    explicit Outcome(T value) : m_data(std::in_place_type<T>, std::move(value)) {}

    std::variant<Failure, T> m_data;
};
