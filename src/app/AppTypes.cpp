#include "app/AppTypes.h"

#include "engine/EngineTypes.h"

namespace nf {

void RegisterAppTypes() {
    RegisterEngineTypes();
}

}  // namespace nf
