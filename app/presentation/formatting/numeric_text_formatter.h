#pragma once

#include "presentation/formatting/text_editing_value.h"

// Regroups a number field with thousands commas while the cashier types ("1,234,567"),
// keeping the cursor as many characters from the end as the edit left it. No state.
class NumericTextFormatter {
public:
    // A text without digits once commas are gone becomes an empty field. A number beyond the
    // 64-bit range is refused: the field keeps its value from before the edit.
    static TextEditingValue formatEditUpdate(const TextEditingValue& oldValue,
                                             const TextEditingValue& newValue);
};
