/*
 * Keeps its own set of tables, read from the package directory, apart from the one that CfgCore
 * serves.
 */
#include "framework/ConfigCheck.h"

#include "config/Tables.h"
#include "engine/core/Engine.h"

namespace nf {
namespace {

struct CheckedTables {
    Tables tables = Tables::FromPackage(Engine::Settings().packageDir);
};

}  // namespace

const Tables& ConfigCheck::Rows() {
    return Engine::Get<CheckedTables>().tables;
}

void ConfigCheck::Text(int id) {
    Rows().TbLangConfig.Get(id);
}

}  // namespace nf
