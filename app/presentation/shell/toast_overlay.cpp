/*
 * Shows two kinds of transient notices as coloured NoticeCard labels: a single notification that
 * slides in at the top centre of the window, and bars laid across a given screen. Each card
 * deletes itself after a timer, after a slide-out animation or when swiped away. The colour
 * follows the kind: the success colour for Success, the danger colour for every other kind.
 */
#include "presentation/shell/toast_overlay.h"

#include "resources/r.h"
#include "resources/ui_scale.h"

#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QTimer>

namespace {
// Durations are in milliseconds; the swipe distance is in pixels.
constexpr int kNotificationMs = 2000;
constexpr int kSlideInMs = 200;
constexpr int kBarMs = 1500;
constexpr int kBarSlideOutMs = 1000;
constexpr int kSwipeDistance = 30;

QColor colorOf(NoticePresenter::Kind kind) {
    return kind == NoticePresenter::Kind::Success ? R::Colors::successColor()
                                                  : R::Colors::dangerColor();
}

// The animation is a child of the card and carries it to 10 pixels above the top edge, then
// deletes the card and with it the animation.
void slideOutAndDelete(QWidget* card, int ms) {
    auto* anim = new QPropertyAnimation(card, "pos", card);
    anim->setDuration(ms);
    anim->setStartValue(card->pos());
    anim->setEndValue(QPoint(card->x(), -card->height() - 10));
    QObject::connect(anim, &QPropertyAnimation::finished, card, &QObject::deleteLater);
    anim->start();
}
} // namespace

NoticeCard::NoticeCard(const QString& text, const QColor& background, double radius, Swipe swipe,
                       QWidget* parent)
    : QLabel(text, parent), m_swipe(swipe) {
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
    setStyleSheet(QStringLiteral("QLabel { background: %1; color: white; border-radius: %2px;"
                                 " padding: 12px 18px; font-size: 14px; }")
                      .arg(background.name())
                      .arg(radius));
}

void NoticeCard::mousePressEvent(QMouseEvent* event) { m_pressAt = event->position().toPoint(); }

void NoticeCard::mouseReleaseEvent(QMouseEvent* event) {
    // Vertical cards go away on a drag of more than 30 pixels up or down; the others on more than
    // 30 sideways or more than 30 upward.
    const QPoint delta = event->position().toPoint() - m_pressAt;
    const bool away = m_swipe == Swipe::Vertical
                          ? std::abs(delta.y()) > kSwipeDistance
                          : std::abs(delta.x()) > kSwipeDistance || delta.y() < -kSwipeDistance;
    if (away) {
        // Listeners hear the swipe before the card is scheduled for deletion.
        emit swipedAway();
        deleteLater();
    }
}

ToastOverlay::ToastOverlay(QWidget* window) : m_window(window) {}

void ToastOverlay::showNotification(Kind kind, const QString& text) {
    if (!m_window)
        return;
    if (m_notification)
        delete m_notification.data(); // at most one notification on screen
    auto* card = new NoticeCard(text, colorOf(kind), 8, NoticeCard::Swipe::SidewaysOrUp, m_window);
    card->setObjectName(QStringLiteral("toastNotification"));
    card->setMaximumWidth(m_window->width() * 2 / 3);
    card->adjustSize();
    // Centred horizontally: in a 1280-wide window a 400-wide card sits at x 440, starting just
    // above the top edge and sliding down to y 24.
    const int x = (m_window->width() - card->width()) / 2;
    const QPoint target(x, 24);
    card->move(x, -card->height());
    card->show();
    card->raise();
    auto* anim = new QPropertyAnimation(card, "pos", card);
    anim->setDuration(kSlideInMs);
    anim->setStartValue(card->pos());
    anim->setEndValue(target);
    anim->setEasingCurve(QEasingCurve::OutCubic);
    anim->start();
    // The timer's context is the card, so a card removed earlier by a swipe or by a newer
    // notification takes the timeout with it.
    QTimer::singleShot(kNotificationMs, card, [card] { card->deleteLater(); });
    m_notification = card;
}

void ToastOverlay::showBar(QObject* screen, Kind kind, const QString& text) {
    // A screen that is not a widget, or null, falls back to the main window; with neither, the bar
    // is dropped.
    auto* host = qobject_cast<QWidget*>(screen);
    if (!host)
        host = m_window;
    if (!host)
        return;
    const UiScale& scale = UiScale::current();
    auto* bar = new NoticeCard(text, colorOf(kind), scale.r(5), NoticeCard::Swipe::Vertical, host);
    bar->setObjectName(QStringLiteral("toastBar"));
    bar->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* shadow = new QGraphicsDropShadowEffect(bar);
    shadow->setBlurRadius(12);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 60));
    bar->setGraphicsEffect(shadow);
    const int margin = static_cast<int>(scale.w(20));
    // Spans the host minus a scaled margin on each side, never narrower than 100 pixels; bars do
    // not replace one another, so several can be on screen at once.
    bar->setFixedWidth(std::max(100, host->width() - 2 * margin));
    bar->adjustSize();
    bar->move(margin, static_cast<int>(scale.h(20)));
    bar->show();
    bar->raise();
    // After 1.5 seconds the bar slides out over one second and then deletes itself.
    QTimer::singleShot(kBarMs, bar, [bar] { slideOutAndDelete(bar, kBarSlideOutMs); });
}
