/*
 * Turns the recipes of the sounds folder into clips and one table that lists them. One job writes
 * the table from all the files, and one job per file synthesises that file's clips. They exchange
 * nothing and resolve the recipes separately, so both must go through RecipeFile and ClipPath to
 * agree on the names and numbers of clips. A sound that borrows its clips gets a row in the table
 * but makes none itself.
 */
#include "bake/sounds/Sounds.h"

#include "bake/Bake.h"
#include "bake/sounds/Synthesiser.h"
#include "bake/tables/TableWriter.h"
#include "config/GeneralRecords.h"
#include "engine/audio/AudioClip.h"

namespace nf::bake {
namespace {

constexpr const char* kFolder = "sounds";
/// Its recipes can be the base of those in any other file.
constexpr const char* kLibrary = "sounds/library.json";
constexpr int kMaxLikeDepth = 8;
/// Clips longer than this are dropped from memory when they stop.
constexpr float kKeptSeconds = 5;

struct Sound {
    std::string name;
    /// Differs from the name if the sound only borrows another's clips.
    std::string clipName;
    SoundRecipe recipe;

    std::string ClipPath(int variant) const { return fmt::format("Audio/Clips/{}_{}", clipName, variant); }
};

class RecipeFile {
public:
    RecipeFile(Job& job, const std::string& file)
        : file(file), own(job.ReadJson(file)), library(job.ReadJson(kLibrary)) {}

    std::vector<Sound> Sounds() const {
        std::vector<Sound> sounds;
        for (const auto& [name, entry] : own.Members()) {
            Sound& sound = sounds.emplace_back(Sound{.name = name});
            Within(file + ": " + name, [&] { Resolve(name, sound, 0); });
        }
        return sounds;
    }

private:
    // Bases are read before the entry's own fields, into the same recipe, so what an entry leaves
    // out keeps its base's value and what it gives wins. The depth limit ends circles: eight steps
    // from the first name pass, a ninth fails.
    void Resolve(const std::string& name, Sound& sound, int depth) const {
        // The file's own entry hides a library one of the same name, also for a name reached
        // through `like`.
        const Json entry = own.Has(name) ? own[name] : library[name];
        if (entry.IsNull()) Fail("neither this file nor the library has a sound {}", name);
        if (depth > kMaxLikeDepth) Fail("the sound is like itself");
        if (entry.IsString()) return Resolve(entry.AsString(), sound, depth + 1);

        if (entry.Has("like")) Resolve(entry["like"].AsString(), sound, depth + 1);
        // Set after the base, which has put its own name here. An entry that is a plain string
        // returns before this line and so keeps the name of the sound it borrows from.
        sound.clipName = name;
        Fields fields;
        sound.recipe.Describe(fields);
        FieldContext context;
        fields.Read(entry, context, "like");
        if (sound.recipe.variants < 1) Fail("variants: at least 1");
    }

    std::string file;
    Json own, library;
};

std::vector<AudioConfig> SoundRows(Job& job) {
    std::vector<AudioConfig> rows;
    std::map<std::string, std::string> files;
    for (const std::string& file : job.List(kFolder)) {
        for (const Sound& sound : RecipeFile(job, file).Sounds()) {
            const auto [first, isNew] = files.try_emplace(sound.name, file);
            if (!isNew) Fail("{}: {}: {} has that sound too", file, sound.name, first->second);
            AudioConfig& row = rows.emplace_back();
            // Counted from 1 in the order of files and entries, so a new sound shifts the Ids
            // after it.
            row.Id = static_cast<int>(rows.size());
            row.AudioName = sound.name;
            row.Rule = sound.recipe.variants > 1 ? AudioRandomRules::Random : AudioRandomRules::None;
            for (int variant = 0; variant < sound.recipe.variants; ++variant) {
                row.ClipPaths.push_back(sound.ClipPath(variant));
            }
            row.MixerName = sound.recipe.group;
            row.AutoRelease = sound.recipe.seconds * sound.recipe.stretch > kKeptSeconds;
        }
    }
    return rows;
}

}  // namespace

void BakeSounds(Bake& bake) {
    bake.Add("the audio table", [](Job& job) {
        job.Write("Configs/ExcelConfig/tbaudioconfig.bytes", TableWriter::Encode(SoundRows(job)));
    });
    for (const std::string& file : bake.List(kFolder)) {
        bake.Add(file, [file](Job& job) {
            for (const Sound& sound : RecipeFile(job, file).Sounds()) {
                for (int variant = 0; sound.name == sound.clipName && variant < sound.recipe.variants; ++variant) {
                    // Seeded by name, so that two sounds with the same recipe do not share the
                    // same noise.
                    const uint64_t seed = std::hash<std::string>()(sound.name);
                    const auto samples = Within(sound.name, [&] { return Synthesise(sound.recipe, seed, variant); });
                    job.Write(sound.ClipPath(variant) + std::string(AudioClip::kExtension),
                              AudioClip::Encode(samples, kSampleRate));
                }
            }
        });
    }
}

}  // namespace nf::bake
