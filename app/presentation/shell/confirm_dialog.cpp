/*
 * Builds a modal yes/no question and lets a coroutine wait for its answer. ask creates a dialog,
 * opens it without blocking the event loop, and resumes when the dialog's finished signal delivers
 * the result code.
 */
#include "presentation/shell/confirm_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <QCoroSignal>

ConfirmDialog::ConfirmDialog(const QString& question, const QString& yes, const QString& no,
                             QWidget* parent)
    : QDialog(parent), m_yes(new QPushButton(yes, this)), m_no(new QPushButton(no, this)) {
    setObjectName(QStringLiteral("confirmDialog"));
    setModal(true);
    auto* label = new QLabel(question, this);
    label->setObjectName(QStringLiteral("confirmQuestion"));
    label->setWordWrap(true);
    // No is added before yes, so yes sits rightmost after the stretch.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_no);
    buttons->addWidget(m_yes);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(buttons);
    connect(m_yes, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_no, &QPushButton::clicked, this, &QDialog::reject);
}

QCoro::Task<bool> ConfirmDialog::ask(QWidget* parent, QString question, QString yes, QString no) {
    // The QPointer becomes null if the parent deletes the dialog while the coroutine waits, so
    // deleteLater is then skipped.
    QPointer<ConfirmDialog> dialog = new ConfirmDialog(question, yes, no, parent);
    dialog->open();
    const auto result = co_await qCoro(dialog.data(), &QDialog::finished);
    if (dialog)
        dialog->deleteLater(); // deleted only after the answer has been read
    // Only an accept counts as yes; the no button and a dismissed dialog both end with a result
    // other than Accepted.
    co_return result == QDialog::Accepted;
}
