/*
 * Registers its object with RedPointCore under a set of ids from creation to destruction.
 */
#include "framework/ui/RedPoint.h"

#include "engine/core/Fields.h"
#include "protocol/Messages.h"
#include "services/RedPointCore.h"

namespace nf {

void RedPoint::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("redPointIds", redPointIds);
}

void RedPoint::OnCreated() {
    RedPointCore::Ins().RegisterRedPoint(GetObject(), Ids());
}

void RedPoint::OnDestroyed() {
    RedPointCore::Ins().UnRegisterRedPoint(GetObject());
}

std::vector<E_RedPoint> RedPoint::Ids() const {
    std::vector<E_RedPoint> ids;
    for (const std::string& name : redPointIds) {
        // The parser writes straight into the element just added. An unknown name ends in Fail(),
        // so Validate() only has to call this and drop the result.
        if (!protos::E_RedPoint_Parse(name, &ids.emplace_back())) Fail("redPointIds: there is no red dot {}", name);
    }
    return ids;
}

}  // namespace nf
