// The configuration tables, read anew at every start-up: CfgCore::Configs().TbItemConfig.Get(id).
#pragma once

#include "config/Tables.h"
#include "framework/CoreComponent.h"

namespace nf {

class CfgCore : public CoreComponent<CfgCore> {
public:
    /// Ends the program, with a message, if a table is missing or damaged.
    Task Init() override;

    /// Throws before the first Init(). Rows keep their addresses until the next one, after a restart.
    static const Tables& Configs();
    static bool IsLoaded();
    static const ItemConfig& GetItem(int id) { return Configs().TbItemConfig.Get(id); }
};

}  // namespace nf
