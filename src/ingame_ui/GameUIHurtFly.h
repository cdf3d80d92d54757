// A damage number that rises from a point of the world. Spawn one of ResPath::HurtFly_* from its pool and Show() it; it
// hands itself back.
#pragma once

#include "engine/core/Maths.h"
#include "engine/scene/Component.h"

namespace nf {

class Text;

class GameUIHurtFly : public Component {
public:
    void Describe(Fields& fields) override;

    void Show(Vector3 pos, double value);
    /// For the end of its clip.
    void TweenComplete();

private:
    void OnUpdate(float) override;

    Handle<Text> text;

    Vector3 worldPos;
};

}  // namespace nf
