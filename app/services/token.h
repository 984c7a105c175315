#pragma once

#include <QString>

// Reads the stored access token; "-" when none is stored.
class Token {
public:
    virtual ~Token() = default;
    virtual QString getToken() const;
};
