/*
 * Names each RequestState as "RequestState." followed by the enumerator name.
 */
#include "resources/request_state.h"

QString toString(RequestState state) {
    switch (state) {
    case RequestState::empty:
        return QStringLiteral("RequestState.empty");
    case RequestState::loading:
        return QStringLiteral("RequestState.loading");
    case RequestState::loaded:
        return QStringLiteral("RequestState.loaded");
    case RequestState::error:
        return QStringLiteral("RequestState.error");
    }
    // Reached only for a value outside the four enumerators, such as one cast from an integer; it
    // gives an empty string.
    return {};
}
