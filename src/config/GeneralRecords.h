// Texts, loose constants, sounds, tracking points and tutorial popups.
#pragma once

#include "config/Record.h"

namespace nf {

/// One text in the nine languages.
struct LangConfig {
    int Id = 0;
    std::string Ch, En, Es, Pt, Fr, De, Ja, Ko, Tw;

    NF_FIELDS(Id, Ch, En, Es, Pt, Fr, De, Ja, Ko, Tw)
};

/// A text of the boot screen, which shows before the package is open.
struct AOTLangConfig {
    int Id = 0;
    std::string Ch, En;

    NF_FIELDS(Id, Ch, En)
};

/// Loose values as text; whoever reads one converts it.
struct ConstantConfig {
    int ID = 0;
    std::string Value1, Value2, Value3, Value4, Value5, Value6, Value7, Value8, Value9, Value10;
    std::string Value11, Value12, Value13, Value14, Value15, Value16, Value17, Value18, Value19, Value20;

    NF_FIELDS(ID, Value1, Value2, Value3, Value4, Value5, Value6, Value7, Value8, Value9, Value10, Value11, Value12,
              Value13, Value14, Value15, Value16, Value17, Value18, Value19, Value20)
};

/// How a sound picks one of its clips. None always takes the first.
enum class AudioRandomRules { None = 1, Random, Sequence };

struct AudioConfig {
    int Id = 0;
    std::string AudioName;  ///< What the game plays it by.
    AudioRandomRules Rule{};
    std::vector<std::string> ClipPaths;
    std::string MixerName;
    bool AutoRelease = false;  ///< Whether releasing the sound also drops its clips.

    NF_FIELDS(Id, AudioName, Rule, ClipPaths, MixerName, AutoRelease)
};

struct TrackConfig {
    int ID = 0;
    std::string Name;     ///< The analytics event.
    int TrackID = 0;      ///< The number that the code reports.
    bool Record = false;  ///< Reported every time, not only the first.

    NF_FIELDS(ID, Name, TrackID, Record)
};

struct TeachPopupConfig {
    int ID = 0;
    std::vector<int> Title, DescList;      ///< Text ids, by page.
    std::vector<std::string> PictureList;  ///< By page, or empty.

    NF_FIELDS(ID, Title, DescList, PictureList)
};

}  // namespace nf
