// The current language. Its code is one of "zh", "tw", "en", "es", "pt", "fr", "de", "ja" and "ko".
#pragma once

#include <map>
#include <string>

#include "engine/assets/Assets.h"
#include "framework/CoreComponent.h"

namespace nf {

class Font;
struct LangConfig;

/// The fonts that replace a label's own, by language code.
struct FontConfig : Asset {
    void Describe(Fields& fields);

    std::map<std::string, std::shared_ptr<Font>> fontInfos;
};

class LangCore : public CoreComponent<LangCore> {
public:
    static constexpr const char* CultureLangKey = "CultureLang";

    Task Init() override;

    /// The preference; the first time, the device's language decides it.
    static std::string CurLang();
    /// Also tells the server.
    static void ChangeLang(const std::string& code);
    /// Raised with the new code after every change.
    static Event<const std::string&>& OnLanguageChanged();

    /// What Lang::Get() gives.
    static std::string GetLanguage(int id);
    static std::string GetConfigString(const LangConfig& row);
    /// Shows text `standIn` wherever text `id` is asked for: a platform's own words, such as the keys that a desktop
    /// presses where a phone's text names touches. Kept until the engine goes.
    static void SetStandIn(int id, int standIn);
    /// Null until it is loaded.
    static const FontConfig* GetInfo();
};

}  // namespace nf
