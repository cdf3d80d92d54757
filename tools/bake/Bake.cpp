/*
 * Runs named jobs in steps and skips those whose stamp from the last run still holds. Step() lets
 * its plan call Add(), then shares the jobs out among threads; each Job notes the digests of what
 * it reads and the places it writes, and that stamp ends up in `current`. A later step can
 * therefore list and read what earlier ones wrote. Commit() belongs after the last step, because
 * it deletes every package file that no stamp in `current` names. Failures are gathered in
 * `faults` rather than thrown, so one bad job does not stop the others.
 */
#include "bake/Bake.h"

#include <atomic>
#include <mutex>
#include <thread>

#include "engine/assets/Assets.h"
#include "engine/core/Files.h"

namespace nf::bake {
namespace {

namespace fs = std::filesystem;

/// Inputs that an earlier step wrote are noted with this in front, so that stamps hold wherever the package lies.
constexpr std::string_view kAssetMark = "asset:";

std::string Digest(std::string_view bytes) {
    return fmt::format("{:x}", std::hash<std::string_view>()(bytes));
}

std::vector<std::string> FilesBelow(const fs::path& folder, const fs::path& relativeTo) {
    std::vector<std::string> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(entry.path().lexically_relative(relativeTo).string());
    }
    // Directory iteration has no fixed order, and the digest of a folder is taken over this list,
    // so unsorted names could make jobs look stale.
    std::ranges::sort(files);
    return files;
}

}  // namespace

void Stamp::Describe(Fields& fields) {
    fields.Required("code", code);
    fields.Required("inputs", inputs);
    fields.Required("outputs", outputs);
}

std::string Job::Read(const std::string& file) {
    // An absolute `file` replaces contentDir here, as the path operator / does.
    std::string bytes = ReadFile(bake.contentDir / file);
    stamp.inputs[file] = Digest(bytes);
    return bytes;
}

Json Job::ReadJson(const std::string& file) {
    const std::string text = Read(file);
    return Within(file, [&] { return Json::Parse(text); });
}

std::vector<std::string> Job::List(const std::string& folder) {
    // The trailing "/" makes DigestOfInput() hash the names of the files, not their contents:
    // adding or removing a file makes the job stale, editing one does so only if the job also
    // reads it.
    stamp.inputs[folder + "/"] = bake.DigestOfInput(folder + "/");
    return bake.List(folder);
}

std::string Job::ReadAsset(const std::string& file) {
    const fs::path onDisk = bake.packageDir / Assets::Locate(file);
    if (!fs::exists(onDisk)) Fail("{} is missing", file);
    std::string bytes = ReadFile(onDisk);
    stamp.inputs[std::string(kAssetMark) + file] = Digest(bytes);
    return bytes;
}

void Job::Write(const std::string& file, std::string_view bytes) {
    const fs::path place = Assets::Locate(file);
    ReplaceFile(bake.packageDir / place, bytes, Durability::Cached);
    // Kept relative to the package, since Commit() compares it with the relative paths from
    // FilesBelow().
    stamp.outputs.insert(place.string());
}

Bake::Bake(fs::path projectDir, fs::path packageDir)
    : projectDir(projectDir), contentDir(projectDir / "content"), packageDir(std::move(packageDir)) {
    try {
        previous = FromJson<decltype(previous)>(Json::Parse(ReadFile(StampFile())));
    } catch (const Error&) {
        // Without readable stamps, everything is baked.
    }
}

std::vector<std::string> Bake::List(const std::string& folder) const {
    return FilesBelow(contentDir / folder, contentDir);
}

std::vector<std::string> Bake::ListAssets(std::string_view extension) const {
    std::set<std::string> paths;
    // Skipped jobs count too, because Step() copies their old stamps into `current`.
    for (const auto& [name, stamp] : current) {
        for (std::string_view file : stamp.outputs) {
            if (!file.ends_with(extension)) continue;
            if (file.starts_with(Assets::kPackagePrefix)) file.remove_prefix(Assets::kPackagePrefix.size());
            paths.emplace(file.substr(0, file.size() - extension.size()));
        }
    }
    return {paths.begin(), paths.end()};
}

void Bake::Add(std::string name, std::function<void(Job&)> work) {
    // Looks at earlier steps as well as this one, since stamps are stored by job name across the
    // whole bake.
    if (current.contains(name) || std::ranges::count(planned, name, &Planned::name))
        Fail("two jobs are named {}", name);
    planned.push_back({std::move(name), std::move(work)});
}

void Bake::Step(const std::vector<std::string>& code, const std::function<void(Bake&)>& plan, Workers workers) {
    std::string codeDigest;
    // If the plan throws, that becomes a fault under the first code entry, and the jobs it had
    // already added still run.
    Check(code.at(0), [&] {
        codeDigest = DigestOfCode(code);
        plan(*this);
    });
    const std::vector<Planned> jobs = std::exchange(planned, {});

    std::mutex results;
    std::atomic<size_t> next = 0;
    const auto work = [&] {
        // The atomic counter gives each index to one thread only. `previous` is merely read here,
        // while `current`, `jobsRun` and `faults` change under the lock.
        for (size_t i = next++; i < jobs.size(); i = next++) {
            const auto old = previous.find(jobs[i].name);
            const bool fresh = old != previous.end() && IsFresh(old->second, codeDigest);
            Job job(*this);
            std::string fault;
            try {
                if (!fresh) jobs[i].work(job);
                // Not reached when the work throws, so a failed job's stamp lacks the code digest
                // and does not pass for fresh next time. Its outputs so far stay in the stamp,
                // which keeps Commit() from deleting them.
                job.stamp.code = codeDigest;
            } catch (const std::exception& error) {
                fault = std::string_view(error.what()).starts_with(jobs[i].name) ? "" : jobs[i].name + ": ";
                fault += error.what();
            }
            const std::lock_guard lock(results);
            current[jobs[i].name] = fresh ? old->second : job.stamp;
            jobsRun += !fresh;
            if (!fault.empty()) faults.push_back(fault);
        }
    };
    std::vector<std::jthread> threads;
    const size_t count = workers == Workers::One ? 1 : size_t{std::thread::hardware_concurrency()};
    // Starts at 1 because the calling thread works too: 8 cores and 3 jobs make 2 extra threads.
    // Should hardware_concurrency() give 0, the calling thread does everything. The threads join
    // when `threads` is destroyed, before the mutex and the counter they use, so all jobs are done
    // when Step() returns.
    for (size_t i = 1; i < std::min(count, jobs.size()); ++i) {
        threads.emplace_back(work);
    }
    work();
}

void Bake::Commit() {
    std::map<std::string, std::string> makers;
    for (const auto& [name, stamp] : current) {
        for (const std::string& file : stamp.outputs) {
            const auto [maker, isFirst] = makers.try_emplace(file, name);
            if (!isFirst) faults.push_back(fmt::format("{} and {} both make {}", maker->second, name, file));
        }
    }
    // The list is complete before the first removal, so deleting does not disturb the directory
    // walk.
    for (const std::string& file : FilesBelow(packageDir, packageDir)) {
        if (!makers.contains(file)) fs::remove(packageDir / file);
    }
    ReplaceFile(StampFile(), ToJson(current).Dump(), Durability::Cached);
}

void Bake::Check(const std::string& name, const std::function<void()>& check) {
    try {
        check();
    } catch (const std::exception& error) {
        const std::string fault = error.what();
        faults.push_back(fault.starts_with(name) ? fault : name + ": " + fault);
    }
}

// Must treat an input just as Job noted it: "data/" is a list of names, "asset:" leads into the
// package, and anything else is a file of content/.
std::string Bake::DigestOfInput(const std::string& input) const {
    if (input.ends_with('/')) return Digest(fmt::to_string(fmt::join(List(input), "\n")));
    const fs::path file = input.starts_with(kAssetMark) ? packageDir / Assets::Locate(input.substr(kAssetMark.size()))
                                                        : contentDir / input;
    return fs::is_regular_file(file) ? Digest(ReadFile(file)) : "";
}

std::string Bake::DigestOfCode(const std::vector<std::string>& code) const {
    std::string text;
    for (const std::string& place : code) {
        const bool isFolder = fs::is_directory(projectDir / place);
        for (const std::string& file : isFolder ? FilesBelow(projectDir / place, projectDir) : std::vector{place}) {
            text += ReadFile(projectDir / file);
        }
    }
    return Digest(text);
}

bool Bake::IsFresh(const Stamp& stamp, const std::string& code) const {
    // The code is compared first, so a changed step reads no inputs. Outputs need only exist;
    // their contents are not compared.
    return stamp.code == code &&
           std::ranges::all_of(stamp.inputs, [&](const auto& in) { return DigestOfInput(in.first) == in.second; }) &&
           std::ranges::all_of(stamp.outputs, [&](const auto& out) { return fs::exists(packageDir / out); });
}

fs::path Bake::StampFile() const {
    // Beside the package and not in it, as for "out/game" and "out/game.stamps.json", so Commit()
    // does not sweep it away.
    return packageDir.string() + ".stamps.json";
}

std::string StemBelow(const std::string& file, const std::string& folder) {
    return fs::path(file).lexically_relative(folder).replace_extension().string();
}

}  // namespace nf::bake
