#include "ingame_ui/GameUIPrompts.h"

#include "enemies/EnemyBase.h"
#include "framework/ui/UIBtnBase.h"

namespace nf {

Handle<Transform> GameUIAssBtn::GetAssPoint() const {
    const EnemyBase* enemy = targetEnemy.Get();
    return enemy ? enemy->GetAssPoint() : nullptr;
}

Handle<GameUIAssBtn> GameUIPrompts::GetFirstShowAssBtn() const {
    for (const Handle<GameUIAssBtn>& button : assBtns) {
        const GameUIAssBtn* shown = button.Get();
        const UIBtnBase* inner = shown ? shown->assBtn.Get() : nullptr;
        if (inner && shown->GetObject().IsActiveInHierarchy() && inner->GetObject().IsActiveInHierarchy())
            return button;
    }
    return nullptr;
}

}  // namespace nf
