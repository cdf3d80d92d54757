#include "level/cutscenes/TimelineBase.h"

namespace nf {

void TimelineBase::Skip() {}

}  // namespace nf
