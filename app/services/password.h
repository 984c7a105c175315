#pragma once

#include <QString>

// Reads the stored password verifier (never the password itself); "-" when none is stored.
class Password {
public:
    QString getPassword() const;
};
