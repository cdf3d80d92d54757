// Builds the models that content/models describes, from shapes, shared materials and one another.
#pragma once

#include "bake/models/Gltf.h"
#include "bake/models/Script.h"

namespace nf::bake {

class Job;

/// A light that is baked into the rooms around it.
struct Lamp {
    Vector3 position;
    Vector3 direction;  ///< Where most of the light goes; zero if it goes everywhere alike.
    Vector3 color;      ///< Times its power.
    float range = 0;
};

/// A model, or a named part of one.
struct Assembly {
    void Append(const Assembly& other, const Matrix& placement = Matrix(1));
    void Tint(Color color);
    /// The same without parts: everything stays where it is, for good.
    Assembly Flattened() const;
    /// Adds a node for each part, at any depth, below the node `parent`.
    void AddParts(ModelFile& file, int parent) const;

    std::string name;
    Vector3 position;
    Quaternion rotation;
    Surfaces surfaces;
    std::vector<Assembly> parts;
    /// What blocks the way when the model furnishes a room: placements of a cube of side 1.
    std::vector<Matrix> solids;
    std::vector<Lamp> lamps;
};

/// Reads through a job, and only the files that are asked for, so that the job depends on no others.
class Library {
public:
    explicit Library(Job& job);

    /// "Ward/Bed" is the model Bed of models/Ward.model.
    const Assembly& Model(const std::string& path);
    /// The paths of the models in a file, given as "Ward".
    std::vector<std::string> ModelsIn(const std::string& file);

    /// Interprets one line of a model, with those below it, and adds the outcome to `assembly`. `file` is where
    /// `use` looks for a name without a slash.
    void Add(Assembly& assembly, const Line& line, const std::string& file, const std::string& material = "Plain");

    /// Throws if no material has the name.
    const Finish& MaterialNamed(const std::string& name) const;
    const Finishes& AllMaterials() const { return materials; }

private:
    const std::vector<Line>& Open(const std::string& file);
    void AddMaterial(const Line& line);
    Assembly Make(const Line& line, const std::string& file, const std::string& material);

    Job& job;
    Finishes materials;
    std::map<std::string, std::vector<Line>> files;
    std::map<std::string, Assembly> built;
    std::set<std::string> building;
};

class Bake;
/// Writes each model as "Models/File/Name".
void BakeModels(Bake& bake);

}  // namespace nf::bake
