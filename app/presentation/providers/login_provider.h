#pragma once

#include "domain/entities/auth_model_request.h"
#include "domain/entities/auth_model_response.h"
#include "domain/usecase/auth_login.h"
#include "domain/usecase/logout.h"
#include "resources/change_notifier.h"
#include "resources/request_state.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

// The cashier's sign-in: signing in (and keeping the stored sign-in), recognising a stored
// sign-in at start, and signing out.
class LoginProvider : public ChangeNotifier {
    Q_OBJECT
public:
    LoginProvider(std::shared_ptr<AuthLogin> authLogin, std::shared_ptr<Logout> logoutUseCase);

    RequestState loginState = RequestState::empty;
    RequestState logoutState = RequestState::empty;
    QString message;                               // failure text of the last failed sign-in
    std::optional<AuthModelResponse> authResponse; // reply of the last successful sign-in

    // On success stores the sign-in with a fresh verifier of the typed password.
    QCoro::Task<> login(AuthModelRequest request);
    // loginState becomes loaded when a token, a user ID and a verifier are stored; otherwise
    // it stays loading. Sends no notification.
    void checkLocalAuth();
    // On the backend's confirmation forgets the stored sign-in.
    QCoro::Task<> logout();

private:
    std::shared_ptr<AuthLogin> m_authLogin;
    std::shared_ptr<Logout> m_logout;
};
