// The daily sign-in. A new day needs a new login.
#pragma once

#include "framework/CoreComponent.h"
#include "protocol/Forward.h"

namespace nf {

class SignInCore : public CoreComponent<SignInCore> {
public:
    void SyncSignInDataFromServer(int signInNum, int singStatus);
    /// Signs for today unless that is done, and leaves the window.
    void SignIn();

    int SignInDays() const { return signInDays; }
    bool IsSignedToday() const { return signedToday; }
    /// The day of the week's cycle to highlight, from 1.
    int Today() const { return (signInDays - (signedToday ? 1 : 0)) % 7 + 1; }

private:
    void OnReply(const protos::SignInResp& reply);

    int signInDays = 0;
    bool signedToday = false;
};

}  // namespace nf
