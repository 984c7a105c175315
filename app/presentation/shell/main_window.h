#pragma once

#include <QCoroTask>
#include <QWidget>

#include <functional>

// The one window of the till. A screen may install a close handler (the newest replaces the
// earlier one); the window closes only when that handler answers yes.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    using CloseHandler = std::function<QCoro::Task<bool>()>;

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    void setCloseHandler(CloseHandler handler) { m_closeHandler = std::move(handler); }
    bool hasCloseHandler() const { return static_cast<bool>(m_closeHandler); }
    // True while the close handler has not answered yet; further close requests wait for it.
    bool askingToClose() const { return m_asking; }
    void setCentral(QWidget* widget);

    static MainWindow* instance();

    // The standard question of the screens that guard closing.
    static QCoro::Task<bool> askToQuit(QWidget* parent);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QCoro::Task<void> answerClose();

    CloseHandler m_closeHandler;
    bool m_closeApproved = false;
    bool m_asking = false;
};
