#pragma once

#include <QCoroTask>
#include <QString>

// Starts a page action from a slot. The action runs to its end on the event loop; whatever
// escapes it (a plain failure on an unexpected status, a reply that does not read) is written
// as one diagnostic line instead of being lost inside the task or ending the program.
namespace AsyncAction {
void launch(QCoro::Task<void> task, QString what = {});
} // namespace AsyncAction
