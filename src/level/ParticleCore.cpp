#include "level/ParticleCore.h"

#include "engine/core/Fields.h"

namespace nf {

void ParticleProxy::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("duration", duration);
}

void ParticleProxy::RecycleOrDestroy() {
    GetObject().Destroy();
}

void ParticleProxy::OnCreated() {}

void ParticleProxy::OnEnabled() {}

void ParticleProxy::OnDisabled() {}

void ParticleCore::OnUpdate(float) {}

Handle<ParticleProxy> ParticleCore::LoadParticleSync(const std::string&, Handle<SceneObject>, bool, bool) {
    return nullptr;
}

Handle<ParticleProxy> ParticleCore::LoadParticleAtPointSync(const std::string&, Vector3, Vector3, bool) {
    return nullptr;
}

}  // namespace nf
