#include "services/ServiceTypes.h"

#include "engine/core/Types.h"
#include "services/platform/SDKMgr.h"
#include "services/screens/StartUI.h"

namespace nf {

void RegisterServiceTypes() {
    Types::Register<SDKMgr, StartUI>();
}

}  // namespace nf
