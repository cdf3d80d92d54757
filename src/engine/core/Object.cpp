#include "engine/core/Object.h"

#include "engine/core/Failure.h"

namespace nf {

Object::Object() : line(new detail::Lifeline{this, 1}) {}

Object::~Object() {
    MarkDead();
    detail::Release(line);
}

void detail::FailDeadHandle(const std::type_info& pointerType, bool wasSet) {
    Fail("use of {} {}", wasSet ? "a destroyed" : "a missing", TypeName(pointerType));
}

}  // namespace nf
