#pragma once

#include <stdexcept>
#include <string>

namespace kartimba {

// A refusal the client can act on: the HTTP status and the Indonesian text for {"message"}.
class ApiError : public std::runtime_error {
public:
    ApiError(int status, std::string message)
        : std::runtime_error(message), status_(status) {}
    int status() const { return status_; }

private:
    int status_;
};

} // namespace kartimba
