#pragma once

#include <QString>

// The state of one kind of request in a provider.
enum class RequestState { empty, loading, loaded, error };

// "RequestState.loaded" and so on.
QString toString(RequestState state);
