// The frame that every baking step works in. A step hands out jobs; each job notes what it reads and writes, and is
// only run again when one of its inputs, or the step's own code, has changed.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace nf::bake {

class Bake;

/// What a job saw and made when it last ran.
struct Stamp {
    void Describe(Fields& fields);

    std::string code;
    std::map<std::string, std::string> inputs;  ///< Digests, by file or (with a trailing "/") folder.
    std::set<std::string> outputs;
};

/// Jobs run side by side, so they must keep away from the Engine, unless their step runs them one at a time. Json,
/// Fields on plain structs, and maths are safe.
class Job {
public:
    /// A file below content/, or by an absolute path.
    std::string Read(const std::string& file);
    Json ReadJson(const std::string& file);
    /// The files below a folder of content/, as Bake::List() gives them.
    std::vector<std::string> List(const std::string& folder);
    /// What an earlier step wrote, by asset path with extension.
    std::string ReadAsset(const std::string& file);

    /// By asset path with extension: "Textures/Tile.png", "Builtin/Layers.json".
    void Write(const std::string& file, std::string_view bytes);

private:
    friend class Bake;

    explicit Job(const Bake& bake) : bake(bake) {}

    const Bake& bake;
    Stamp stamp;
};

/// How a step runs its jobs.
enum class Workers {
    Many,  ///< Side by side, on every core.
    One,   ///< One after another on the calling thread, where a job may start an Engine of its own.
};

class Bake {
public:
    Bake(std::filesystem::path projectDir, std::filesystem::path packageDir);

    /// The files below a folder of content/, relative to content/ and sorted. None if the folder is missing.
    std::vector<std::string> List(const std::string& folder) const;
    /// The asset paths, without extension, of everything baked so far that has the extension.
    std::vector<std::string> ListAssets(std::string_view extension) const;

    /// Runs `plan`, then the jobs that it added. `code` lists the source files or folders, relative to the project,
    /// whose change makes the step's results stale.
    void Step(const std::vector<std::string>& code, const std::function<void(Bake&)>& plan,
              Workers workers = Workers::Many);
    /// `name` is unique, and is what a failure is reported under: usually the job's main file.
    void Add(std::string name, std::function<void(Job&)> work);

    /// Removes what no job makes any more, and saves the stamps.
    void Commit();

    /// Runs a check of the finished package, and reports what it throws.
    void Check(const std::string& name, const std::function<void()>& check);

    const std::vector<std::string>& Faults() const { return faults; }
    int JobsRun() const { return jobsRun; }
    const std::filesystem::path& ContentDir() const { return contentDir; }
    const std::filesystem::path& PackageDir() const { return packageDir; }

private:
    friend class Job;

    struct Planned {
        std::string name;
        std::function<void(Job&)> work;
    };

    std::string DigestOfInput(const std::string& input) const;
    std::string DigestOfCode(const std::vector<std::string>& code) const;
    bool IsFresh(const Stamp& stamp, const std::string& code) const;
    std::filesystem::path StampFile() const;

    std::filesystem::path projectDir, contentDir, packageDir;
    std::map<std::string, Stamp> previous, current;
    std::vector<Planned> planned;
    std::vector<std::string> faults;
    int jobsRun = 0;
};

/// "props/ward/Bed.json" below "props" gives "ward/Bed".
std::string StemBelow(const std::string& file, const std::string& folder);

}  // namespace nf::bake
