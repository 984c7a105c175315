/*
 * Tests the application shell, built from TestApp(true) or from its parts used alone. The parts
 * are the main window and its close confirmation, the stack navigator, toast notices, fonts, and
 * the scale applied from the window size. Dialogs are answered through a zero-delay timer queued
 * before the call that opens them, and they are found by scanning the top-level widgets. Waits on
 * timers and deferred deletion use the QTRY_ macros or an explicit processEvents.
 */
#include "test_app.h"

#include "presentation/shell/app_fonts.h"
#include "presentation/shell/base_page.h"
#include "resources/style.h"
#include "presentation/shell/confirm_dialog.h"
#include "presentation/shell/main_window.h"
#include "presentation/shell/my_app.h"
#include "presentation/shell/navigator.h"
#include "presentation/shell/toast_overlay.h"
#include "resources/r.h"
#include "resources/ui_scale.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {
// Answers the confirm dialog that is (or soon will be) on screen.
void answerDialog(bool yes) {
    // The zero-delay timer runs only once the event loop is running; close() awaits the dialog's
    // answer, so the click arrives while the dialog is showing.
    QTimer::singleShot(0, [yes] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<ConfirmDialog*>(w); dialog && dialog->isVisible()) {
                (yes ? dialog->yesButton() : dialog->noButton())->click();
                return;
            }
        }
    });
}

// Returns the first visible ConfirmDialog among the top-level widgets, or nullptr if there is
// none.
ConfirmDialog* visibleDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<ConfirmDialog*>(w); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}
} // namespace

class ShellTest : public QObject {
    Q_OBJECT
private slots:
    void windowTitleSizeAndStartRoute() {
        TestApp app(true);
        QCOMPARE(app.window->windowTitle(), QStringLiteral("Kartimba P.O.S"));
        QCOMPARE(app.window->minimumSize(), QSize(1280, 720));
        QCOMPARE(app.window->size(), QSize(1280, 720));
        // The window starts with the single route "/".
        QCOMPARE(app.root->navigator()->routeStack(), QStringList{QStringLiteral("/")});
        auto* page = app.root->navigator()->topPage();
        QVERIFY(qobject_cast<BasePage*>(page));
        QCOMPARE(page->palette().color(QPalette::Window), QColor(Qt::white));
    }

    void navigatorMoves() {
        StackNavigator nav;
        QStringList built;
        for (const QString& name : {QStringLiteral("/"), QStringLiteral("/a"), QStringLiteral("/b")})
            nav.addRoute(name, [name, &built] {
                built.append(name);
                return new QLabel(name);
            });
        nav.pushNamed(QStringLiteral("/"));
        nav.pushNamed(QStringLiteral("/a"));
        nav.pushNamed(QStringLiteral("/b"));
        QCOMPARE(nav.routeStack(), (QStringList{"/", "/a", "/b"}));
        // pushReplacementNamed swaps the top entry rather than adding one, so "/b" becomes "/a".
        nav.pushReplacementNamed(QStringLiteral("/a"));
        QCOMPARE(nav.routeStack(), (QStringList{"/", "/a", "/a"}));

        QSignalSpy popped(&nav, &StackNavigator::popped);
        // pop sends the popped route's name together with the result value.
        nav.pop(QVariant(42));
        QCOMPARE(popped.count(), 1);
        QCOMPARE(popped.first().at(0).toString(), QStringLiteral("/a"));
        QCOMPARE(popped.first().at(1).toInt(), 42);

        // A page pushed directly has no name, and its entry in routeStack is the empty string.
        nav.push(new QLabel(QStringLiteral("unnamed")));
        QCOMPARE(nav.routeStack(), (QStringList{"/", "/a", ""}));
        nav.popUntil(QStringLiteral("/"));
        QCOMPARE(nav.routeStack(), QStringList{"/"});
        // popUntil never removes the last remaining route, even when the name is not on the stack.
        nav.popUntil(QStringLiteral("/nowhere")); // stops at the last remaining route
        QCOMPARE(nav.routeStack(), QStringList{"/"});

        nav.pushNamedAndRemoveAll(QStringLiteral("/b"));
        QCOMPARE(nav.routeStack(), QStringList{"/b"});
        // Removes all entries, the named ones included, and leaves only the unnamed page.
        nav.pushAndRemoveAll(new QLabel(QStringLiteral("login")));
        QCOMPARE(nav.routeStack(), QStringList{""});
        QCOMPARE(nav.count(), 1);
    }

    void unknownRouteIsAProgrammingError() {
        TestApp app(true);
        QVERIFY_THROWS_EXCEPTION(UnknownRouteError,
                                 app.root->navigator()->pushNamed(QStringLiteral("/nope")));
        QCOMPARE(app.root->navigator()->routeStack(), QStringList{"/"});
    }

    void everyRouteBuildsItsScreen() {
        TestApp app(true);
        auto* nav = app.root->navigator();
        for (const QString& name : nav->routeNames()) {
            // build returns a page that the caller owns, so unique_ptr deletes each one.
            std::unique_ptr<QWidget> page(nav->build(name));
            QVERIFY2(qobject_cast<BasePage*>(page.get()), qPrintable(name));
            QVERIFY2(static_cast<BasePage*>(page.get())->screen(), qPrintable(name));
        }
    }

    void closingAsksAndClosesOnlyOnYes() {
        TestApp app(true);
        QVERIFY(app.window->hasCloseHandler());
        // The first close is answered "no", so the window stays open and no dialog is left on
        // screen.
        answerDialog(false);
        app.window->close();
        QTRY_VERIFY(!app.window->askingToClose());
        QVERIFY(!visibleDialog());
        QVERIFY(app.window->isVisible());

        app.window->close();
        // The second close is answered by hand, after the dialog's text and button labels are
        // checked.
        QTRY_VERIFY(visibleDialog());
        QCOMPARE(visibleDialog()->findChild<QLabel*>(QStringLiteral("confirmQuestion"))->text(),
                 QStringLiteral("Anda Yakin ingin Keluar Dari Aplikasi ?"));
        QCOMPARE(visibleDialog()->yesButton()->text(), QStringLiteral("Ya"));
        QCOMPARE(visibleDialog()->noButton()->text(), QStringLiteral("Tidak"));
        visibleDialog()->yesButton()->click();
        QTRY_VERIFY(!app.window->isVisible());
    }

    void aNewCloseHandlerReplacesTheOld() {
        TestApp app(true);
        int first = 0, second = 0;
        // Only the handler set last runs on close; it returns false, so the window stays visible.
        app.window->setCloseHandler([&]() -> QCoro::Task<bool> { ++first; co_return false; });
        app.window->setCloseHandler([&]() -> QCoro::Task<bool> { ++second; co_return false; });
        app.window->close();
        QTRY_COMPARE(second, 1);
        QCOMPARE(first, 0);
        QVERIFY(app.window->isVisible());
    }

    void aSecondNotificationReplacesTheFirst() {
        TestApp app(true);
        // A second error replaces the first card rather than stacking below it.
        Toast::error(QStringLiteral("pertama"));
        Toast::error(QStringLiteral("kedua"));
        QApplication::processEvents();
        const auto cards = app.window->findChildren<NoticeCard*>(QStringLiteral("toastNotification"));
        QCOMPARE(cards.size(), 1);
        QCOMPARE(cards.first()->text(), QStringLiteral("kedua"));
        // Error cards use this colour; the success bar later in this file uses #52ad9c.
        QVERIFY(cards.first()->styleSheet().contains(QStringLiteral("#ed5575")));
        // It leaves after two seconds.
        QTRY_VERIFY_WITH_TIMEOUT(
            app.window->findChildren<NoticeCard*>(QStringLiteral("toastNotification")).isEmpty(), 3000);
    }

    void noticesCanBeSwipedAway_data() {
        QTest::addColumn<bool>("bar");
        QTest::addColumn<QPoint>("move");
        QTest::addColumn<bool>("gone");
        // A notification card is dismissed by a sideways or upward drag, but not by a nudge of
        // (10, 5); the bar is dismissed only by a vertical drag.
        QTest::newRow("card sideways") << false << QPoint(80, 0) << true;
        QTest::newRow("card upward") << false << QPoint(0, -50) << true;
        QTest::newRow("card a small nudge stays") << false << QPoint(10, 5) << false;
        QTest::newRow("bar vertically") << true << QPoint(0, 60) << true;
        QTest::newRow("bar sideways stays") << true << QPoint(80, 0) << false;
    }
    void noticesCanBeSwipedAway() {
        QFETCH(bool, bar);
        QFETCH(QPoint, move);
        QFETCH(bool, gone);
        TestApp app(true);
        QWidget* screen = app.root->navigator()->topPage();
        if (bar)
            R::Toast::error(screen, QStringLiteral("Geser"));
        else
            Toast::error(QStringLiteral("Geser"));
        const QString name = bar ? QStringLiteral("toastBar") : QStringLiteral("toastNotification");
        QPointer<NoticeCard> card = app.window->findChild<NoticeCard*>(name);
        QVERIFY(card);
        const QPoint start(20, 10);
        QTest::mousePress(card, Qt::LeftButton, {}, start);
        QTest::mouseRelease(card, Qt::LeftButton, {}, start + move);
        QApplication::processEvents();
        // Dismissal deletes the widget with deleteLater, so deferred deletes must be flushed
        // before the QPointer reads null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(card.isNull(), gone);
    }

    void barAppearsOverItsScreen() {
        TestApp app(true);
        QWidget* screen = app.root->navigator()->topPage();
        // The bar is a child of the screen widget itself, unlike the card, which is found under
        // the window.
        R::Toast::success(screen, QStringLiteral("Berhasil"));
        auto* bar = screen->findChild<NoticeCard*>(QStringLiteral("toastBar"));
        QVERIFY(bar);
        QCOMPARE(bar->text(), QStringLiteral("Berhasil"));
        QVERIFY(bar->styleSheet().contains(QStringLiteral("#52ad9c")));
        QTRY_VERIFY_WITH_TIMEOUT(!screen->findChild<NoticeCard*>(QStringLiteral("toastBar")), 4000);
    }

    void fontsTravelWithTheProgram() {
        const QStringList families = AppFonts::load();
        QVERIFY2(families.contains(QStringLiteral("Poppins")), qPrintable(families.join(',')));
        QVERIFY2(families.contains(QStringLiteral("PT Sans")), qPrintable(families.join(',')));
        AppFonts::applyDefault();
        QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("Poppins"));
        UiScale::setCurrent(QSizeF(1280, 720));
        QCOMPARE(QFontInfo(Style::normal10()).family(), QStringLiteral("PT Sans"));
        QCOMPARE(Style::titleLogin().weight(), QFont::Bold);
        // The title font is 18 points times the text scale of a 1280×720 window, which is 720 /
        // 690.
        QCOMPARE(Style::titleLogin().pointSizeF(), 18 * 720.0 / 690.0);
        QCOMPARE(QApplication::palette().color(QPalette::Highlight), QColor(0xF4, 0xB0, 0x2E));
    }

    void emptyAreaUntilTheWindowHasASize() {
        TestApp app;
        MyApp root(AppProviders::fromLocator());
        // With a zero size the root does not show the app; a real size shows it and sets the
        // current scale.
        root.applyWindowSize(QSize(0, 0));
        QVERIFY(!root.showingApp());
        root.applyWindowSize(QSize(1280, 720));
        QVERIFY(root.showingApp());
        QCOMPARE(UiScale::current().textScale(), 720.0 / 690.0);
    }
};

QTEST_MAIN(ShellTest)
#include "test_shell.moc"
