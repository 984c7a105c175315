/*
 * Drives LoginProvider, fetched from the service locator, against the TestApp fake backend. Each
 * case checks the request sent, the order of loginState or logoutState values seen at each change
 * notification, what ends up in the settings store and what reaches the notices list. storeSignIn
 * seeds an earlier sign-in so that refusal and sign-out cases can tell kept keys from cleared
 * ones. raised() awaits a provider coroutine and returns what escaped it as optional text. A
 * result of nullopt means the operation either succeeded or caught its own failure and ended in
 * the error state.
 */
#include "await_helpers.h"

#include "injector.h"
#include "presentation/providers/login_provider.h"
#include "services/password_verifier.h"
#include "services/settings_keys.h"
#include "test_app.h"

#include <QSignalSpy>
#include <QtTest>

using awaiting::raised;

namespace {
// Sign-in reply carrying the four server fields the provider stores; the checks against acc-1,
// ref-1, kasir01 and kasir rely on these exact values.
const QByteArray kSignInReply =
    R"({"access_token":"acc-1","level":"kasir","refresh_token":"ref-1","user_id":"kasir01"})";

// Maps a missing key to the marker <absent>, so a comparison can tell an absent key from one
// stored as an empty string.
QString stored(TestApp& app, QLatin1StringView key) {
    return app.store().getString(key).value_or(QStringLiteral("<absent>"));
}

// Seeds an earlier sign-in under all five keys, the password as a verifier of lama123 rather than
// the plain text, so later checks can see whether these exact values survive.
void storeSignIn(TestApp& app) {
    auto& store = app.store();
    store.setString(SettingsKeys::token, QStringLiteral("old-acc"));
    store.setString(SettingsKeys::refreshToken, QStringLiteral("old-ref"));
    store.setString(SettingsKeys::userId, QStringLiteral("lama"));
    store.setString(SettingsKeys::level, QStringLiteral("admin"));
    store.setString(SettingsKeys::password, PasswordVerifier::create(QStringLiteral("lama123")));
}
} // namespace

class LoginProviderTest : public QObject {
    Q_OBJECT

private slots:
    // One successful sign-in sends the typed credentials verbatim, including the space inside the
    // password. The provider notifies twice, first loading and then loaded. Four keys take the
    // reply's values, and the fifth holds a verifier that accepts only the exact typed password.
    void signInStoresFiveKeysAndAVerifierOfTheTypedPassword() {
        TestApp app;
        app.backend.on("POST", "/api/auth/login", 201, kSignInReply);
        auto login = locator.get<LoginProvider>();
        QStringList seen;
        // Records loginState at every notification, so the order loading then loaded is checked,
        // not just the final state.
        connect(login.get(), &ChangeNotifier::changed, this,
                [&] { seen.append(toString(login->loginState)); });

        QCOMPARE(raised(login->login({QStringLiteral("kasir01"), QStringLiteral("rahasia 1")})),
                 std::nullopt);

        const auto request = app.backend.last();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, QStringLiteral("/api/auth/login"));
        QCOMPARE(request.body, QByteArray(R"({"user_id":"kasir01","password":"rahasia 1"})"));
        QCOMPARE(seen,
                 (QStringList{toString(RequestState::loading), toString(RequestState::loaded)}));
        QVERIFY(login->authResponse.has_value());
        QCOMPARE(login->authResponse->accessToken, QStringLiteral("acc-1"));
        QCOMPARE(stored(app, SettingsKeys::token), QStringLiteral("acc-1"));
        QCOMPARE(stored(app, SettingsKeys::refreshToken), QStringLiteral("ref-1"));
        QCOMPARE(stored(app, SettingsKeys::userId), QStringLiteral("kasir01"));
        QCOMPARE(stored(app, SettingsKeys::level), QStringLiteral("kasir"));
        const QString verifier = stored(app, SettingsKeys::password);
        // The stored value is not the password itself; it verifies the exact text and rejects a
        // prefix of it.
        QVERIFY(verifier != QStringLiteral("rahasia 1"));
        QVERIFY(PasswordVerifier::verify(verifier, QStringLiteral("rahasia 1")));
        QVERIFY(!PasswordVerifier::verify(verifier, QStringLiteral("rahasia")));
        // A successful sign-in adds no notice.
        QVERIFY(app.notices->notifications.isEmpty());

        // A second sign-in with the same password stores a new verifier of it.
        QCOMPARE(raised(login->login({QStringLiteral("kasir01"), QStringLiteral("rahasia 1")})),
                 std::nullopt);
        // Verifiers of the same password differ between calls, so stored values can only be
        // checked with verify(), never by string equality.
        QVERIFY(stored(app, SettingsKeys::password) != verifier);
        QVERIFY(PasswordVerifier::verify(stored(app, SettingsKeys::password),
                                         QStringLiteral("rahasia 1")));
    }

    // A null user id is not rejected locally: it reaches the backend serialized as an empty
    // string.
    void emptyUserIdIsStillSent() {
        TestApp app;
        app.backend.on("POST", "/api/auth/login", 201, kSignInReply);
        auto login = locator.get<LoginProvider>();
        QCOMPARE(raised(login->login({QString(), QStringLiteral("x")})), std::nullopt);
        QCOMPARE(app.backend.last().body, QByteArray(R"({"user_id":"","password":"x"})"));
    }

    // Replies the layers do not convert: the operation ends, nothing is stored or shown.
    void unconvertedReplyStoresNothingAndStaysLoading_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // An empty failure means the row only requires that some error escaped, without pinning
        // its text.
        QTest::addColumn<QString>("failure");
        // Apart from its status, this reply is valid; a 200 is not the 201 the sign-in accepts,
        // and it escapes as the text Login Gagal.
        QTest::newRow("200 instead of 201") << 200 << kSignInReply << "Login Gagal";
        // A missing field, or a field of the wrong JSON type, also escapes, here without a pinned
        // text.
        QTest::newRow("reply without level")
            << 201 << QByteArray(R"({"access_token":"a","refresh_token":"r","user_id":"u"})") << "";
        QTest::newRow("user id not a text")
            << 201
            << QByteArray(R"({"access_token":"a","level":"l","refresh_token":"r","user_id":12})")
            << "";
    }
    // When an error escapes, the provider stays in loading. It sends one notification for the
    // start and none for an end, stores nothing and shows no notice.
    void unconvertedReplyStoresNothingAndStaysLoading() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, failure);
        TestApp app;
        app.backend.on("POST", "/api/auth/login", status, body);
        auto login = locator.get<LoginProvider>();
        QSignalSpy spy(login.get(), &ChangeNotifier::changed);

        const auto error = raised(login->login({QStringLiteral("kasir01"), QStringLiteral("pw")}));

        QVERIFY(error.has_value());
        if (!failure.isEmpty())
            QCOMPARE(*error, failure);
        QCOMPARE(toString(login->loginState), toString(RequestState::loading));
        QCOMPARE(spy.count(), 1); // only the notification of the start
        // Loops over SettingsKeys::signInKeys, so a key added to that list is covered here as
        // well.
        for (const auto key : SettingsKeys::signInKeys)
            QCOMPARE(stored(app, key), QStringLiteral("<absent>"));
        QVERIFY(app.notices->notifications.isEmpty());
    }

    void refusedSignInKeepsTheEarlierStoredSignIn_data() {
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QString>("notice");
        // The notice is the status in brackets followed by the server message; without a
        // connection the status reads null and a fixed text replaces the message.
        QTest::newRow("backend refuses") << true << "[ 400 ]   User atau password salah";
        QTest::newRow("no connection") << false << "[ null ]   Error Accoured From Server";
    }
    // The provider catches both a refusal and an unreachable backend, so nothing escapes. The
    // state becomes error with the fixed message Error Login, and two notifications fire. One
    // notice appears, and every stored key, the verifier included, keeps its earlier value.
    void refusedSignInKeepsTheEarlierStoredSignIn() {
        QFETCH(bool, reachable);
        QFETCH(QString, notice);
        TestApp app;
        storeSignIn(app);
        const QString verifier = stored(app, SettingsKeys::password);
        app.backend.on("POST", "/api/auth/login", 400, R"({"message":"User atau password salah"})");
        // The 400 route stays registered, but the null status in the notice shows it is never
        // answered once the backend is unreachable.
        if (!reachable)
            app.useUnreachableBackend();
        auto login = locator.get<LoginProvider>();
        QSignalSpy spy(login.get(), &ChangeNotifier::changed);

        QCOMPARE(raised(login->login({QStringLiteral("kasir01"), QStringLiteral("salah")})),
                 std::nullopt);

        QCOMPARE(toString(login->loginState), toString(RequestState::error));
        QCOMPARE(login->message, QStringLiteral("Error Login"));
        QVERIFY(!login->authResponse.has_value());
        QCOMPARE(spy.count(), 2);
        QCOMPARE(stored(app, SettingsKeys::token), QStringLiteral("old-acc"));
        QCOMPARE(stored(app, SettingsKeys::refreshToken), QStringLiteral("old-ref"));
        QCOMPARE(stored(app, SettingsKeys::userId), QStringLiteral("lama"));
        QCOMPARE(stored(app, SettingsKeys::level), QStringLiteral("admin"));
        QCOMPARE(stored(app, SettingsKeys::password), verifier);
        QCOMPARE(app.notices->notifications.size(), 1);
        QCOMPARE(app.notices->notifications.first().text, notice);
    }

    // Only the complete set turns the state to loaded; any absent key, or a user id stored as -,
    // leaves it at loading.
    void checkLocalAuth_data() {
        QTest::addColumn<QStringList>("keys"); // TOKEN, USER_ID, PASSWORD; "" = absent
        QTest::addColumn<RequestState>("state");
        QTest::newRow("complete") << QStringList{"t", "u", "v"} << RequestState::loaded;
        QTest::newRow("no verifier") << QStringList{"t", "u", ""} << RequestState::loading;
        QTest::newRow("no token") << QStringList{"", "u", "v"} << RequestState::loading;
        QTest::newRow("user id stored as -") << QStringList{"t", "-", "v"} << RequestState::loading;
        QTest::newRow("nothing") << QStringList{"", "", ""} << RequestState::loading;
    }
    // checkLocalAuth reads the store synchronously: it sets loginState without notifying and sends
    // no request.
    void checkLocalAuth() {
        QFETCH(QStringList, keys);
        QFETCH(RequestState, state);
        TestApp app;
        const QLatin1StringView names[] = {SettingsKeys::token, SettingsKeys::userId,
                                           SettingsKeys::password};
        // Empty entries are not written at all, so those keys stay absent rather than empty.
        for (int i = 0; i < 3; ++i)
            if (!keys[i].isEmpty())
                app.store().setString(names[i], keys[i]);
        auto login = locator.get<LoginProvider>();
        QSignalSpy spy(login.get(), &ChangeNotifier::changed);
        login->checkLocalAuth();
        QCOMPARE(toString(login->loginState), toString(state));
        QCOMPARE(spy.count(), 0);
        QVERIFY(app.backend.requests().isEmpty());
    }

    // With no stored sign-in, logout still posts, filling both user id and refresh token with a
    // dash.
    void signOutWithNothingStoredSendsDashes() {
        TestApp app;
        app.backend.on("POST", "/api/auth/logout", 201, R"({"message":"bye"})");
        auto login = locator.get<LoginProvider>();
        QCOMPARE(raised(login->logout()), std::nullopt);
        const auto request = app.backend.last();
        QCOMPARE(request.path, QStringLiteral("/api/auth/logout"));
        QCOMPARE(request.body, QByteArray(R"({"user_id":"-","refresh_token":"-"})"));
        QCOMPARE(toString(login->logoutState), toString(RequestState::loaded));
    }

    // A confirmed sign-out clears every sign-in key; a 500 reply sets error and keeps them all.
    void signOut_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<RequestState>("state");
        QTest::addColumn<bool>("keptSignIn");
        QTest::newRow("confirmed") << 201 << RequestState::loaded << false;
        QTest::newRow("server error") << 500 << RequestState::error << true;
    }
    void signOut() {
        QFETCH(int, status);
        QFETCH(RequestState, state);
        QFETCH(bool, keptSignIn);
        TestApp app;
        storeSignIn(app);
        app.backend.on("POST", "/api/auth/logout", status, R"({"message":"x"})");
        auto login = locator.get<LoginProvider>();
        QStringList seen;
        // Records logoutState at each notification to check loading followed by the final state.
        connect(login.get(), &ChangeNotifier::changed, this,
                [&] { seen.append(toString(login->logoutState)); });

        QCOMPARE(raised(login->logout()), std::nullopt);

        // The body uses the user id and refresh token seeded by storeSignIn.
        QCOMPARE(app.backend.last().body,
                 QByteArray(R"({"user_id":"lama","refresh_token":"old-ref"})"));
        QCOMPARE(seen, (QStringList{toString(RequestState::loading), toString(state)}));
        // keptSignIn false requires every sign-in key to be absent afterwards; true requires every
        // one to still be present.
        for (const auto key : SettingsKeys::signInKeys)
            QCOMPARE(stored(app, key) != QStringLiteral("<absent>"), keptSignIn);
    }
};

// Builds a test main that runs the slots without a GUI application.
QTEST_GUILESS_MAIN(LoginProviderTest)
#include "test_login_provider.moc"
