/*
 * The application window, reachable through one global pointer that the destructor clears only if
 * it still points here. Closing runs through closeEvent: without a handler, or once approved, the
 * close goes through; otherwise it is refused and answerClose awaits the handler, calling close
 * again when the answer is yes.
 */
#include "presentation/shell/main_window.h"

#include "presentation/shell/confirm_dialog.h"
#include "services/async_action.h"

#include <QCloseEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace {
MainWindow* g_instance = nullptr;
}

MainWindow::MainWindow(QWidget* parent) : QWidget(parent) {
    g_instance = this;
    setWindowTitle(QStringLiteral("Kartimba P.O.S"));
    resize(1280, 720);
    setMinimumSize(1280, 720);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

MainWindow::~MainWindow() {
    if (g_instance == this)
        g_instance = nullptr;
}

MainWindow* MainWindow::instance() { return g_instance; }

void MainWindow::setCentral(QWidget* widget) { layout()->addWidget(widget); }

QCoro::Task<bool> MainWindow::askToQuit(QWidget* parent) {
    return ConfirmDialog::ask(parent, QStringLiteral("Anda Yakin ingin Keluar Dari Aplikasi ?"));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (m_closeApproved || !m_closeHandler) {
        event->accept();
        return;
    }
    // The close is refused whenever a handler exists and has not approved; m_asking keeps repeated
    // close requests from starting a second question.
    event->ignore();
    if (!m_asking)
        AsyncAction::launch(answerClose(), QStringLiteral("close"));
}

QCoro::Task<void> MainWindow::answerClose() {
    // The window may be destroyed while the handler waits; the guarded pointer keeps answerClose
    // from touching its members afterwards.
    QPointer<MainWindow> self(this);
    m_asking = true;
    const bool yes = co_await m_closeHandler();
    if (!self)
        co_return;
    m_asking = false;
    if (yes) {
        // Set before close() so the re-entered closeEvent accepts at once instead of asking again.
        m_closeApproved = true;
        close();
    }
}
