/*
 * Signs the cashier in and out through the two use cases and mirrors the sign-in in LocalStore:
 * login writes tokens, user ID, level and a password verifier, checkLocalAuth reads three of them
 * back, and logout sends the stored user ID and refresh token and clears the store only when the
 * backend accepts.
 */
#include "presentation/providers/login_provider.h"

#include "domain/entities/logout_model_request.h"
#include "services/local_store.h"
#include "services/password_verifier.h"
#include "services/settings_keys.h"

namespace {
// Stands for a missing key, so a stored value equal to it is treated as missing too.
const QString kAbsent = QStringLiteral("-");

QString storedText(const LocalStore& store, const QString& key) {
    return store.getString(key).value_or(kAbsent);
}
} // namespace

LoginProvider::LoginProvider(std::shared_ptr<AuthLogin> authLogin,
                             std::shared_ptr<Logout> logoutUseCase)
    : m_authLogin(std::move(authLogin)), m_logout(std::move(logoutUseCase)) {}

QCoro::Task<> LoginProvider::login(AuthModelRequest request) {
    loginState = RequestState::loading;
    notifyListeners();
    // Copied before the request is moved into the use case, because the success branch still needs
    // it.
    const QString typedPassword = request.password;
    const Outcome<AuthModelResponse> outcome = co_await m_authLogin->login(std::move(request));
    auto& store = LocalStore::open();
    outcome.fold(
        [this](const QString& failure) {
            loginState = RequestState::error;
            message = failure;
            notifyListeners();
        },
        [this, &store, &typedPassword](const AuthModelResponse& response) {
            loginState = RequestState::loaded;
            authResponse = response;
            store.setString(SettingsKeys::token, response.accessToken);
            store.setString(SettingsKeys::refreshToken, response.refreshToken);
            store.setString(SettingsKeys::userId, response.userId);
            store.setString(SettingsKeys::level, response.level);
            // The verifier from PasswordVerifier::create is stored, not the typed text.
            store.setString(SettingsKeys::password, PasswordVerifier::create(typedPassword));
            notifyListeners();
        });
}

void LoginProvider::checkLocalAuth() {
    // Unlike login, nothing is notified here, so callers read loginState right after the call.
    loginState = RequestState::loading;
    const auto& store = LocalStore::open();
    const bool stored = storedText(store, SettingsKeys::token) != kAbsent &&
                        storedText(store, SettingsKeys::userId) != kAbsent &&
                        storedText(store, SettingsKeys::password) != kAbsent;
    if (stored)
        loginState = RequestState::loaded;
}

QCoro::Task<> LoginProvider::logout() {
    logoutState = RequestState::loading;
    auto& store = LocalStore::open();
    notifyListeners();
    // A missing user ID or refresh token is sent as the absent marker.
    LogoutModelRequest request{storedText(store, SettingsKeys::userId),
                               storedText(store, SettingsKeys::refreshToken)};
    const Outcome<QString> outcome = co_await m_logout->execute(std::move(request));
    outcome.fold(
        [this](const QString&) {
            // On failure the stored sign-in is kept.
            logoutState = RequestState::error;
            notifyListeners();
        },
        [this](const QString&) {
            logoutState = RequestState::loaded;
            LocalStore::open().removeSignIn();
            notifyListeners();
        });
}
