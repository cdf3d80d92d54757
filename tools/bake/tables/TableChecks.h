// The game looks rows up and indexes their lists without guarding. These checks make sure, at bake time, that it can.
#pragma once

#include <string>
#include <vector>

namespace nf {
struct Tables;
}

namespace nf::bake {

class Bake;

/// Missing rows and texts, short lists and ids outside their range: one message for each faulty row.
std::vector<std::string> FaultsOfTables(const Tables& tables);
/// Needs an Engine.
void CheckTables(Bake& bake);

}  // namespace nf::bake
