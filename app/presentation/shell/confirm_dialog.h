#pragma once

#include <QCoroTask>
#include <QDialog>

class QLabel;
class QPushButton;

// A yes/no question that the caller awaits.
class ConfirmDialog : public QDialog {
    Q_OBJECT
public:
    ConfirmDialog(const QString& question, const QString& yes, const QString& no,
                  QWidget* parent = nullptr);

    // Shows the question and resumes with true for yes, false for no or a dismissed dialog.
    static QCoro::Task<bool> ask(QWidget* parent, QString question, QString yes = QStringLiteral("Ya"),
                                 QString no = QStringLiteral("Tidak"));

    QPushButton* yesButton() const { return m_yes; }
    QPushButton* noButton() const { return m_no; }

private:
    QPushButton* m_yes;
    QPushButton* m_no;
};
