#pragma once

#include "services/notices.h"

#include <QLabel>
#include <QPointer>

// A notice card that the cashier can swipe away.
class NoticeCard : public QLabel {
    Q_OBJECT
public:
    enum class Swipe { SidewaysOrUp, Vertical };
    NoticeCard(const QString& text, const QColor& background, double radius, Swipe swipe,
               QWidget* parent);

signals:
    void swipedAway();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Swipe m_swipe;
    QPoint m_pressAt;
};

// Shows the core's notices on the main window: one notification card near the top of the
// window (2 s, a new one replaces the old) and bars over a given screen (1.5 s, then out).
class ToastOverlay : public NoticePresenter {
public:
    explicit ToastOverlay(QWidget* window);

    void showNotification(Kind kind, const QString& text) override;
    void showBar(QObject* screen, Kind kind, const QString& text) override;

    // The notification on screen now, if any.
    NoticeCard* notification() const { return m_notification; }

private:
    QPointer<QWidget> m_window;
    QPointer<NoticeCard> m_notification;
};
