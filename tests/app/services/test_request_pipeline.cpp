/*
 * Sends requests through the HTTP client, remoteCall, repositoryCall and a provider, against the
 * fake backend in TestApp. Each test checks what reaches the wire, what goes into diagnostics and
 * what notice the cashier gets. EchoDataSource and EchoProvider form a minimal feature: the data
 * source builds a client with the stored token, awaits the call and demands status 200, and the
 * provider wraps that in repositoryCall and folds the outcome into a RequestState. The cases cover
 * base paths and the Authorization header, log lines, one notice per failure, cut-off replies,
 * sign-out on 401, unfollowed redirects, unexpected success codes and backend address resolution.
 */
#include "test_app.h"

#include "injector.h"
#include "presentation/shell/my_app.h"
#include "presentation/shell/navigator.h"
#include "resources/change_notifier.h"
#include "resources/request_state.h"
#include "services/async_action.h"
#include "services/backend_config.h"
#include "services/http_client.h"
#include "services/ordered_json.h"
#include "services/remote_call.h"
#include "services/settings_keys.h"
#include "services/token.h"

#include <QCoroTask>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

namespace {
// The smallest feature that walks the whole road: data source, repository, provider.
class EchoDataSource {
public:
    // The barcode is sent as a query item, so the client does its encoding.
    QCoro::Task<QString> fetch(QString barcode) {
        auto client = Client().init(false, Token().getToken());
        QueryItems query;
        query.append({QStringLiteral("barcode"), barcode});
        const HttpReply reply = co_await remoteCall(client.get(QStringLiteral("item/by-barcode"), query));
        // Any other status fails here with this message; the 202 test shows such a failure escapes
        // the provider and is logged as unhandled rather than shown as a notice.
        expectStatus(reply, 200, QStringLiteral("Error Get Barcode Item Detail"));
        // A reply without nama yields an empty string, not an error.
        co_return reply.json().object().value(QLatin1String("nama")).toString();
    }
};

class EchoProvider : public ChangeNotifier {
public:
    // Moves from empty to loading when a lookup starts, then to error or loaded once the outcome
    // arrives.
    RequestState state = RequestState::empty;
    QString name;
    QCoro::Task<void> lookUp(QString barcode) {
        state = RequestState::loading;
        const auto outcome = co_await repositoryCall(EchoDataSource().fetch(barcode),
                                                     QStringLiteral("Error Get Detail Item By Barcode"));
        // The failure handler comes first and ignores its message, because the cashier's notice is
        // raised further down the pipeline, as the failure tests show.
        outcome.fold(
            [this](const QString&) {
                state = RequestState::error;
                notifyListeners();
            },
            [this](const QString& value) {
                state = RequestState::loaded;
                name = value;
                notifyListeners();
            });
    }
};

// Gives each sign-in key the value v- followed by the key name, so the token reads v-TOKEN; the
// failure tests use this to show the sign-in survived.
void storeSignIn(LocalStore& store) {
    for (const auto key : SettingsKeys::signInKeys)
        store.setString(key, QStringLiteral("v-") + QString(key));
}
} // namespace

class RequestPipelineTest : public QObject {
    Q_OBJECT
private slots:
    // Sign-in calls go under api/ with Bearer null. Other calls go under api/v1/ with the stored
    // token, or "-" when none is stored, because Token falls back to "-".
    void basePathsAndBearer_data() {
        QTest::addColumn<bool>("isAuth");
        QTest::addColumn<bool>("withStoredToken");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("wirePath");
        QTest::addColumn<QByteArray>("authorization");
        QTest::newRow("sign-in: api/ and Bearer null") << true << false << "auth/login" << "/api/auth/login" << QByteArray("Bearer null");
        QTest::newRow("no token stored: Bearer -") << false << false << "item" << "/api/v1/item" << QByteArray("Bearer -");
        QTest::newRow("stored token") << false << true << "item" << "/api/v1/item" << QByteArray("Bearer tok-123");
    }
    void basePathsAndBearer() {
        QFETCH(bool, isAuth);
        QFETCH(bool, withStoredToken);
        QFETCH(QString, path);
        QFETCH(QString, wirePath);
        TestApp app;
        if (withStoredToken)
            app.store().setString(SettingsKeys::token, QStringLiteral("tok-123"));
        app.backend.on("POST", wirePath, 201, R"({"ok":true})");
        // The sign-in client is built without a token, which is why its header reads Bearer null.
        auto client = isAuth ? Client().init(true) : Client().init(false, Token().getToken());
        // The body is compared as exact bytes, so the keys must come out in the order they were
        // added.
        const QByteArray body = OrderedJson().add(u"user_id", "k1").add(u"password", "p").toJson();
        const HttpReply reply = QCoro::waitFor(client.post(path, body));
        QCOMPARE(reply.status, 201);
        const auto request = app.backend.last();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, wirePath);
        QTEST(request.header("Authorization"), "authorization");
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(request.body, QByteArray(R"({"user_id":"k1","password":"p"})"));
    }

    void requestAndReplyLinesLeaveOutQueryAndSecrets() {
        TestApp app;
        app.store().setString(SettingsKeys::token, QStringLiteral("tok-SECRET"));
        app.backend.on("GET", "/api/v1/item/by-barcode", 201, R"({"nama":"Sabun"})");
        auto client = Client().init(false, Token().getToken());
        QCoro::waitFor(client.get(QStringLiteral("item/by-barcode"), {{QStringLiteral("barcode"), QStringLiteral("899/1 2&x")}}));
        // Each log line gives only the method, the status and the path, never the query or the
        // token.
        QCOMPARE(app.diagnostics, (QStringList{"REQUEST[GET] => PATH: item/by-barcode",
                                               "RESPONSE[201] => PATH: item/by-barcode"}));
        // The query value travels intact, every reserved character percent-encoded.
        QCOMPARE(app.backend.last().rawQuery, QByteArray("barcode=899%2F1%202%26x"));
        // The fake backend decodes the value back to the original, so nothing was lost in
        // encoding.
        QCOMPARE(app.backend.last().queryValue("barcode"), QStringLiteral("899/1 2&x"));
        QVERIFY(!app.diagnostics.join('\n').contains(QStringLiteral("SECRET")));
    }

    // A JSON message field is shown after the status, and any other body, including HTML, gets the
    // fixed text. With no reply at all, null takes the status's place in both the notice and the
    // log line.
    void failuresReachTheCashierAsOneNotice_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("errorLine");
        QTest::newRow("500 with message") << 500 << QByteArray(R"({"message":"Database mati"})")
                                          << "[ 500 ]   Database mati" << "ERROR[500] => PATH: item/by-barcode";
        QTest::newRow("404 without message") << 404 << QByteArray(R"({"error":"x"})")
                                             << "[ 404 ]   Error Accoured From Server" << "ERROR[404] => PATH: item/by-barcode";
        QTest::newRow("html error page") << 502 << QByteArray("<html>Bad Gateway</html>")
                                         << "[ 502 ]   Error Accoured From Server" << "ERROR[502] => PATH: item/by-barcode";
        QTest::newRow("no connection") << 0 << QByteArray()
                                       << "[ null ]   Error Accoured From Server" << "ERROR[null] => PATH: item/by-barcode";
    }
    void failuresReachTheCashierAsOneNotice() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        TestApp app;
        storeSignIn(app.store());
        // For the zero-status row the app points at an address with no backend, so the call gets
        // no reply.
        if (status == 0)
            app.useUnreachableBackend();
        else
            app.backend.on("GET", "/api/v1/item/by-barcode", status, body);
        EchoProvider provider;
        QCoro::waitFor(provider.lookUp(QStringLiteral("123")));
        QCOMPARE(toString(provider.state), toString(RequestState::error));
        QCOMPARE(app.notices->notifications.size(), 1);
        QTEST(app.notices->notifications.first().text, "notice");
        QCOMPARE(app.notices->notifications.first().kind, NoticePresenter::Kind::Error);
        QTEST(app.diagnostics.last(), "errorLine");
        // Only a 401 forgets the sign-in.
        QCOMPARE(Token().getToken(), QStringLiteral("v-TOKEN"));
        // The navigation stack is also left untouched.
        QCOMPARE(app.navigator.stack, QStringList{});
    }

    // A success status whose body is cut off by a broken connection is a call that got no
    // reply: the cashier is told, and the half body is never read as a record.
    void replyCutShortCountsAsNoReply() {
        TestApp app;
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        connect(&server, &QTcpServer::newConnection, &server, [&server] {
            QTcpSocket* socket = server.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                socket->readAll();
                // Content-Length promises 100 bytes, but only the start of the body is sent before
                // the socket disconnects.
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                              "Content-Length: 100\r\n\r\n{\"nama\":\"Sab");
                socket->flush();
                socket->disconnectFromHost();
            });
        });
        // From here on the client talks to this local server instead of the fake backend.
        BackendConfig::setBaseUrl(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort())));
        EchoProvider provider;
        QCoro::waitFor(provider.lookUp(QStringLiteral("123")));
        QCOMPARE(toString(provider.state), toString(RequestState::error));
        QCOMPARE(app.notices->notifications.size(), 1);
        QCOMPARE(app.notices->notifications.first().text,
                 QStringLiteral("[ null ]   Error Accoured From Server"));
        QCOMPARE(app.diagnostics.last(), QStringLiteral("ERROR[null] => PATH: item/by-barcode"));
    }

    void unauthorizedForgetsTheSignInAndLeavesOnlyTheLoginRoute() {
        TestApp app(true);
        auto& store = app.store();
        storeSignIn(store);
        store.setBool(SettingsKeys::autoPrintStruk, true);
        store.setString(SettingsKeys::primary, QStringLiteral("FF0000"));
        auto* nav = app.root->navigator();
        // Two routes are pushed so the test can show the 401 drops them and leaves only "/".
        nav->push(new QWidget, QStringLiteral("/x"));
        nav->push(new QWidget, QStringLiteral("/y"));
        app.backend.on("GET", "/api/v1/item/by-barcode", 401,
                       R"({"message":"Sesi Berakhir, Silahkan Masuk Kembali"})");
        EchoProvider provider;
        QCoro::waitFor(provider.lookUp(QStringLiteral("123")));
        QCOMPARE(toString(provider.state), toString(RequestState::error));
        // Every sign-in key is removed, while the print and colour settings below are kept.
        for (const auto key : SettingsKeys::signInKeys)
            QVERIFY2(!store.getString(key).has_value(), qPrintable(QString(key)));
        QCOMPARE(store.getBool(SettingsKeys::autoPrintStruk), std::optional<bool>(true));
        QCOMPARE(store.getString(SettingsKeys::primary), std::optional<QString>(QStringLiteral("FF0000")));
        QCOMPARE(nav->routeStack(), QStringList{"/"});
        QVERIFY(app.diagnostics.contains(QStringLiteral("ERROR[401] => PATH: item/by-barcode")));
    }

    void redirectsAreErrorsNotFollowed() {
        TestApp app;
        // The redirect target is registered as well, so a followed redirect would load Sabun and
        // leave the provider loaded.
        app.backend.onSequence("GET", "/api/v1/item/by-barcode",
                               {FakeBackend::Reply{302, R"({"message":"Pindah"})", "application/json",
                                                   {{"Location", "/api/v1/elsewhere"}}}});
        app.backend.on("GET", "/api/v1/elsewhere", 200, R"({"nama":"Sabun"})");
        EchoProvider provider;
        QCoro::waitFor(provider.lookUp(QStringLiteral("123")));
        QCOMPARE(toString(provider.state), toString(RequestState::error));
        // Only one request reached the backend, so the Location header was not followed.
        QCOMPARE(app.backend.requests().size(), 1);
        // The redirect's message is shown the same way as any error body.
        QCOMPARE(app.notices->notifications.first().text, QStringLiteral("[ 302 ]   Pindah"));
    }

    void unexpectedSuccessStatusEndsQuietly() {
        TestApp app;
        app.backend.on("GET", "/api/v1/item/by-barcode", 202, R"({"nama":"Sabun"})");
        EchoProvider provider;
        bool finished = false;
        // The lookup fails on the 202 and never returns, so done stays false and the provider
        // stays in loading; AsyncAction logs the failure as UNHANDLED under the given name.
        AsyncAction::launch(
            [](EchoProvider* p, bool* done) -> QCoro::Task<void> {
                co_await p->lookUp(QStringLiteral("123"));
                *done = true;
            }(&provider, &finished),
            QStringLiteral("look up"));
        // launch does not wait, so the event loop is spun until the log line appears.
        QTRY_VERIFY(app.diagnostics.join('\n').contains(QStringLiteral("UNHANDLED")));
        QVERIFY(!finished);
        QCOMPARE(toString(provider.state), toString(RequestState::loading));
        QVERIFY(app.notices->notifications.isEmpty());
        QCOMPARE(app.diagnostics.last(),
                 QStringLiteral("UNHANDLED look up: Error Get Barcode Item Detail"));
    }

    // A --backend argument, spaced or with =, wins over the environment value, which wins over the
    // default; a trailing slash is added when it is missing.
    void backendAddressSetting_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("env");
        QTest::addColumn<QString>("expected");
        QTest::newRow("default") << QStringList{"kartimba"} << QByteArray() << "http://127.0.0.1:8080/";
        QTest::newRow("environment, slash added") << QStringList{"kartimba"} << QByteArray("http://toko:9000") << "http://toko:9000/";
        QTest::newRow("argument wins") << QStringList{"kartimba", "--backend", "https://pos.toko.id/kasir"}
                                       << QByteArray("http://toko:9000/") << "https://pos.toko.id/kasir/";
        QTest::newRow("argument with =") << QStringList{"kartimba", "--backend=http://10.0.0.2:8080/"}
                                         << QByteArray() << "http://10.0.0.2:8080/";
    }
    void backendAddressSetting() {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, env);
        QTEST(BackendConfig::resolve(args, env).toString(), "expected");
    }

    void requestStateText() {
        // toString gives the enum name prefixed with RequestState.
        QCOMPARE(toString(RequestState::loaded), QStringLiteral("RequestState.loaded"));
        QCOMPARE(toString(RequestState::empty), QStringLiteral("RequestState.empty"));
    }
};

// A full application object is used here because the tests create widgets.
QTEST_MAIN(RequestPipelineTest)
#include "test_request_pipeline.moc"
