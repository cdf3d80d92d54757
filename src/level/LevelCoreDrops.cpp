#include "level/LevelCore.h"
#include "proto/Login.pb.h"

namespace nf {

void LevelCore::GenDrop(const protos::DropItem&, Vector3) {}

void LevelCore::HandleExp(const protos::LevelDropResp&) {}

}  // namespace nf
