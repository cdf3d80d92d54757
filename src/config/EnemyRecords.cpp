/*
 * Spells out each enemy class as text, one case for each enumerator. The views point at string
 * literals, so they stay valid for the whole run and need no allocation.
 */
#include "config/EnemyRecords.h"

namespace nf {

std::string_view NameOf(EnemyClass enemy) {
    // There is no default case, so a compiler that checks switches over enums can still warn when
    // a new enumerator has no name here.
    switch (enemy) {
        case EnemyClass::SangShiNan: return "SangShiNan";
        case EnemyClass::SangShiNan1: return "SangShiNan1";
        case EnemyClass::SangShiNan2: return "SangShiNan2";
        case EnemyClass::SangShiNan3: return "SangShiNan3";
        case EnemyClass::SangShiNan4: return "SangShiNan4";
        case EnemyClass::SangShiNan5: return "SangShiNan5";
        case EnemyClass::SangShiNan6: return "SangShiNan6";
        case EnemyClass::SangShiNan7: return "SangShiNan7";
        case EnemyClass::SangShiNan8: return "SangShiNan8";
        case EnemyClass::SangShiNv: return "SangShiNv";
        case EnemyClass::SangShiNv1: return "SangShiNv1";
        case EnemyClass::SangShiNv2: return "SangShiNv2";
        case EnemyClass::SangShiNv3: return "SangShiNv3";
        case EnemyClass::SangShiNv4: return "SangShiNv4";
        case EnemyClass::SangShiNv5: return "SangShiNv5";
        case EnemyClass::SangShiYiSheng: return "SangShiYiSheng";
        case EnemyClass::SangShiYiSheng1: return "SangShiYiSheng1";
        case EnemyClass::SangShiHuShi: return "SangShiHuShi";
        case EnemyClass::SangShiBaoAn: return "SangShiBaoAn";
        case EnemyClass::ShuiShou1: return "ShuiShou1";
        case EnemyClass::ShuiShou2: return "ShuiShou2";
        case EnemyClass::ZhenZi: return "ZhenZi";
        case EnemyClass::QingJieZhe: return "QingJieZhe";
        case EnemyClass::AiYuanYouHun: return "AiYuanYouHun";
        case EnemyClass::ShuiShouZhang: return "ShuiShouZhang";
        case EnemyClass::ZhanZhengKongJu1: return "ZhanZhengKongJu1";
        case EnemyClass::ZhanZhengKongJu2: return "ZhanZhengKongJu2";
        case EnemyClass::XinMo1: return "XinMo1";
        case EnemyClass::XinMo2: return "XinMo2";
        case EnemyClass::MuZhuangGuai: return "MuZhuangGuai";
    }
    // Reached by a number without an enumerator, such as 10019, or the 0 that
    // EnemyConfig::Template starts with. The view then has length 0 and a null data pointer, so it
    // must not be passed on as a C string.
    return {};
}

}  // namespace nf
