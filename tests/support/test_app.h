#pragma once

#include "fake_backend.h"

#include "presentation/providers/app_providers.h"
#include "services/clock.h"
#include "services/local_store.h"
#include "services/navigator_service.h"
#include "services/notices.h"
#include "services/platform_services.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class MainWindow;
class MyApp;

// Notices as the cashier would have seen them.
class RecordingNotices : public NoticePresenter {
public:
    struct Notice {
        Kind kind;
        QString text;
        QObject* screen = nullptr; // bars only
    };
    void showNotification(Kind kind, const QString& text) override {
        notifications.append({kind, text, nullptr});
    }
    void showBar(QObject* screen, Kind kind, const QString& text) override {
        bars.append({kind, text, screen});
    }
    QList<Notice> notifications;
    QList<Notice> bars;
};

// Files opened and shared, and a documents folder inside the test's temporary directory.
class RecordingPlatform : public PlatformServices {
public:
    explicit RecordingPlatform(QString documents) : documents(std::move(documents)) {}
    std::optional<QString> documentsDirectory() const override {
        if (!documentsAvailable)
            return std::nullopt;
        return documents;
    }
    bool openWithDefaultHandler(const QString& path) override {
        opened.append(path);
        return true;
    }
    bool share(const QString& path) override {
        shared.append(path);
        return true;
    }
    QString documents;
    bool documentsAvailable = true;
    QStringList opened;
    QStringList shared;
};

// A page stack without pages, for tests of the core alone.
class RecordingNavigator : public Navigator {
public:
    void pushNamed(const QString& route) override { stack.append(route); }
    void pushReplacementNamed(const QString& route) override {
        if (!stack.isEmpty())
            stack.removeLast();
        stack.append(route);
    }
    void pushNamedAndRemoveAll(const QString& route) override { stack = QStringList{route}; }
    void pop(const QVariant& = {}) override {
        if (!stack.isEmpty())
            stack.removeLast();
    }
    void popUntil(const QString& route) override {
        while (stack.size() > 1 && stack.last() != route)
            stack.removeLast();
    }
    QStringList routeStack() const override { return stack; }
    QStringList stack;
};

// The whole till against a FakeBackend: registry, providers, a temporary store, a fixed
// clock (2024-03-05 09:05:30), recording platform services, notices and navigation, and the
// diagnostic lines. With `withWindow`, the real window, root and page stack are built too.
class TestApp {
public:
    explicit TestApp(bool withWindow = false);
    ~TestApp();
    TestApp(const TestApp&) = delete;
    TestApp& operator=(const TestApp&) = delete;

    LocalStore& store() { return LocalStore::open(); }
    QString storePath() const { return m_dir.filePath(QStringLiteral("settings/kartimba.ini")); }
    // Points the till at an address where nothing answers.
    void useUnreachableBackend();

    FakeBackend backend;
    std::shared_ptr<FixedClock> clock;
    std::shared_ptr<RecordingPlatform> platform;
    std::shared_ptr<RecordingNotices> notices;
    RecordingNavigator navigator;
    QStringList diagnostics;
    AppProviders providers;

    MainWindow* window = nullptr;
    MyApp* root = nullptr;

private:
    QTemporaryDir m_dir;
};
