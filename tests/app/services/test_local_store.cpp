/*
 * Checks the settings store against an INI file in a temporary folder, with an in-memory secret
 * store alongside it. Token, UserID, Password and ThemeAccentColor are read back through their own
 * wrappers to show they share one store instance with the raw getters and setters. init deletes
 * the file and configures a new empty secret store before every slot, so each slot starts from a
 * fresh installation. A second configure call on the same path shows what survives a restart. The
 * checks cover defaults, persistence, owner-only file permissions, tokens kept out of the file,
 * removeSignIn, and salted password verifiers.
 */
#include "services/local_store.h"
#include "services/password.h"
#include "services/password_verifier.h"
#include "services/settings_keys.h"
#include "services/theme_accent_color.h"
#include "services/token.h"
#include "services/user_id.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class LocalStoreTest : public QObject {
    Q_OBJECT
private:
    // Lives as long as the test object, so path() names the same file in every slot; the folder
    // and its contents are removed when the object is destroyed.
    QTemporaryDir m_dir;
    // Nothing here creates the cfg subfolder, so the later checks that open this path rely on the
    // store creating it on first write.
    QString path() const { return m_dir.filePath(QStringLiteral("cfg/kartimba.ini")); }

private slots:
    void init() {
        // Deleting the file first and passing a new empty secret store means neither file settings
        // nor tokens from an earlier slot can leak into this one.
        QFile::remove(path());
        LocalStore::configure(path(), std::make_shared<MemorySecretStore>());
    }

    void freshInstallationReadsTheDefaults() {
        // The wrappers turn a missing string setting into "-" and a missing accent into 0.
        QCOMPARE(Token().getToken(), QStringLiteral("-"));
        QCOMPARE(UserID().getUserID(), QStringLiteral("-"));
        QCOMPARE(Password().getPassword(), QStringLiteral("-"));
        QCOMPARE(ThemeAccentColor().getThemeAccent(), 0);
        auto& store = LocalStore::open();
        // The raw store reports absence as an empty optional instead, and the caller chooses the
        // fallback.
        QCOMPARE(store.getBool(SettingsKeys::autoPrintStruk).value_or(false), false);
        QVERIFY(!store.getString(SettingsKeys::primary).has_value());
    }

    void writesAreVisibleAtOnceAndSurviveARestart() {
        auto& store = LocalStore::open();
        // Written through the raw store but read through the UserID wrapper, showing both reach
        // the same data.
        store.setString(SettingsKeys::userId, QStringLiteral("kasir01"));
        store.setBool(SettingsKeys::sendStruk, true);
        ThemeAccentColor().setThemeAccent(4);
        QCOMPARE(UserID().getUserID(), QStringLiteral("kasir01"));
        // A new process reads the same file.
        LocalStore::configure(path(), std::make_shared<MemorySecretStore>());
        // The secret store was just replaced with an empty one, so these values can only have come
        // back from the INI file.
        QCOMPARE(UserID().getUserID(), QStringLiteral("kasir01"));
        QCOMPARE(LocalStore::open().getBool(SettingsKeys::sendStruk), std::optional<bool>(true));
        QCOMPARE(ThemeAccentColor().getThemeAccent(), 4);
    }

    // Both owner bits must be set, and any group or other read or write bit fails the second
    // check.
    void fileIsReadableByTheUserOnly() {
        LocalStore::open().setString(SettingsKeys::primary, QStringLiteral("FF0000"));
        const auto perms = QFile::permissions(path());
        QVERIFY(perms.testFlag(QFileDevice::ReadOwner) && perms.testFlag(QFileDevice::WriteOwner));
        QVERIFY(!(QFile::permissions(path()) &
                  (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                   QFileDevice::WriteOther)));
    }

    void tokensNeverReachTheFile() {
        // Kept as a local handle so the test can look inside the secret store after the LocalStore
        // has written to it.
        auto secrets = std::make_shared<MemorySecretStore>();
        LocalStore::configure(path(), secrets);
        auto& store = LocalStore::open();
        store.setString(SettingsKeys::token, QStringLiteral("access-SECRET"));
        store.setString(SettingsKeys::refreshToken, QStringLiteral("refresh-SECRET"));
        store.setString(SettingsKeys::userId, QStringLiteral("kasir01"));
        // The access token is not in the file, so the wrapper must be reading it back from the
        // secret store.
        QCOMPARE(Token().getToken(), QStringLiteral("access-SECRET"));
        QFile file(path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        QVERIFY(content.contains("kasir01"));
        // Both token values contain SECRET, so this one check covers the access and refresh
        // tokens, while kasir01 proves the file was written at all.
        QVERIFY(!content.contains("SECRET"));
        // The access token is saved in the secret store under the key name TOKEN.
        QCOMPARE(secrets->read(QStringLiteral("TOKEN")), std::optional<QString>(QStringLiteral("access-SECRET")));
    }

    // Every sign-in key is given a value alongside four other settings; after removeSignIn only
    // the sign-in keys may be gone.
    void removeSignInForgetsExactlyTheFiveKeys() {
        auto& store = LocalStore::open();
        for (const auto key : SettingsKeys::signInKeys)
            store.setString(key, QStringLiteral("x"));
        store.setBool(SettingsKeys::autoPrintStruk, true);
        store.setString(SettingsKeys::primary, QStringLiteral("FF0000"));
        store.setString(SettingsKeys::adaptive, QStringLiteral("232323"));
        store.setInt(SettingsKeys::themeAccent, 3);
        store.removeSignIn();
        for (const auto key : SettingsKeys::signInKeys)
            QVERIFY2(!store.getString(key).has_value(), qPrintable(QString(key)));
        QCOMPARE(store.getBool(SettingsKeys::autoPrintStruk), std::optional<bool>(true));
        QCOMPARE(store.getString(SettingsKeys::primary), std::optional<QString>(QStringLiteral("FF0000")));
        QCOMPARE(store.getString(SettingsKeys::adaptive), std::optional<QString>(QStringLiteral("232323")));
        QCOMPARE(store.getInt(SettingsKeys::themeAccent), std::optional<int>(3));
    }

    void verifier() {
        // Two verifiers made from the same password must differ, yet each must verify that
        // password and no other.
        const QString a = PasswordVerifier::create(QStringLiteral("rahasia123"));
        const QString b = PasswordVerifier::create(QStringLiteral("rahasia123"));
        // The verifier must neither equal nor embed the plaintext password.
        QVERIFY(a != QStringLiteral("rahasia123"));
        QVERIFY(!a.contains(QStringLiteral("rahasia123")));
        QVERIFY(a != b); // fresh salt each time
        QVERIFY(PasswordVerifier::verify(a, QStringLiteral("rahasia123")));
        QVERIFY(PasswordVerifier::verify(b, QStringLiteral("rahasia123")));
        QVERIFY(!PasswordVerifier::verify(a, QStringLiteral("rahasia124")));
        // The "-" default and a string that is not a verifier are both rejected, even when the
        // candidate is the same text, so an unset password never verifies.
        QVERIFY(!PasswordVerifier::verify(QStringLiteral("-"), QStringLiteral("-")));
        QVERIFY(!PasswordVerifier::verify(QStringLiteral("-"), QString()));
        QVERIFY(!PasswordVerifier::verify(QStringLiteral("garbage"), QStringLiteral("garbage")));
    }
};

QTEST_GUILESS_MAIN(LocalStoreTest)
#include "test_local_store.moc"
