// The baking step that turns content/tables/ and content/texts/ into the tables' files.
#pragma once

#include "bake/tables/RowFile.h"

namespace nf::bake {

class Bake;

/// The encoded file of every table, by asset path with extension. A table without rows gives an empty one.
std::map<std::string, std::string> CompileTables(SourceTables sources);

/// Leaves alone a table that an earlier step has made, as the sounds make theirs.
void BakeTables(Bake& bake);

}  // namespace nf::bake
