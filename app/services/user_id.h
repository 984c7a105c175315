#pragma once

#include <QString>

// Reads the stored user ID of the signed-in cashier; "-" when none is stored.
class UserID {
public:
    QString getUserID() const;
};
