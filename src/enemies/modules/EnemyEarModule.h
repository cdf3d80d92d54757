// Hearing. Sends an idle enemy to the noises that reach it.
#pragma once

#include "enemies/modules/IEnemyModule.h"

namespace nf {

class Transform;
struct Noise;

class EnemyEarModule : public Object, public IEnemyModule {
public:
    void OnInit() override;
    virtual void OnHearSomething(const Noise& noise);

private:
    Handle<Transform> earTrans;
};

/// The training dummy's.
class MuZhuangGuaiEarModule : public EnemyEarModule {
public:
    void OnHearSomething(const Noise&) override {}
};

}  // namespace nf
