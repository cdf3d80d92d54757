// A mark for a frame-rate display. It has no fields and does nothing, so an object that carries it is unaffected.
#pragma once

#include "engine/scene/Component.h"

namespace nf {

class FPSDisplay : public Component {};

}  // namespace nf
