// For a component's Validate(): looks into the baked tables while the game is not running, and throws if a row is
// missing, as in `ConfigCheck::Text(titleId)` or `ConfigCheck::Rows().TbItemConfig.Get(itemId)`.
#pragma once

namespace nf {

struct Tables;

class ConfigCheck {
public:
    static const Tables& Rows();
    static void Text(int id);
};

}  // namespace nf
