/*
 * Each getter asks ShownItem afresh, so one override in a subclass supplies all three values.
 */
#include "level/I3DShow.h"

#include "config/ItemRecords.h"

namespace nf {

int I3DShow::Name() const {
    return ShownItem().Name;
}

int I3DShow::Desc() const {
    return ShownItem().Desc;
}

const std::string& I3DShow::ModelName() const {
    return ShownItem().WatchTemplate;
}

}  // namespace nf
