#include "framework/LangCore.h"

#include "engine/host/Device.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Text.h"
#include "framework/AssetMgr.h"
#include "framework/CfgCore.h"
#include "framework/HttpMgr.h"
#include "framework/Lang.h"
#include "framework/ResPath.h"

namespace nf {
namespace {

// Ties a language code to the LangConfig member that holds its text; a new language needs a row in
// kColumns.
struct Column {
    std::string_view code;
    std::string LangConfig::* text;
};

constexpr Column kColumns[] = {{"zh", &LangConfig::Ch}, {"en", &LangConfig::En}, {"es", &LangConfig::Es},
                               {"pt", &LangConfig::Pt}, {"fr", &LangConfig::Fr}, {"de", &LangConfig::De},
                               {"ja", &LangConfig::Ja}, {"ko", &LangConfig::Ko}, {"tw", &LangConfig::Tw}};

const Column* ColumnOf(std::string_view code) {
    const Column* found = std::ranges::find(kColumns, code, &Column::code);
    return found == std::end(kColumns) ? nullptr : found;
}

std::string DeviceLanguage() {
    const std::string& language = Device::Get().language;
    // Decided before the table is asked, which would accept "zh" as it stands.
    if (language == "zh") return "tw";
    // As a device's language, "tw" is Twi.
    return ColumnOf(language) && language != "tw" ? language : "en";
}

struct Languages {
    std::shared_ptr<FontConfig> fontInfo;
    Event<const std::string&> changed;
    std::map<int, int> standIns;
};

// Apart from Languages, so that NLang::Get() does not depend on LangCore::Init().
struct NativeLanguage {
    const TablesAOT aotConfigs{[](const std::string& fileName) {
        return TableByteReader(Assets::Load<BinaryAsset>(std::string(TablesAOT::kFolder) + fileName)->bytes);
    }};
};

}  // namespace

void FontConfig::Describe(Fields& fields) {
    fields.Required("fontInfos", fontInfos);
}

Task LangCore::Init() {
    Text::SetLanguage(CurLang());
    Engine::Get<Languages>().fontInfo = AssetMgr::LoadAssetSync<FontConfig>(ResPath::LangConfigPath);
    co_await NextFrame();
}

std::string LangCore::CurLang() {
    // The device's language is written down at once, so changing it later does not change the
    // game's.
    if (!Preferences::Has(CultureLangKey)) Preferences::SetString(CultureLangKey, DeviceLanguage());
    return Preferences::GetString(CultureLangKey);
}

void LangCore::ChangeLang(const std::string& code) {
    protos::SwithLangReq request;
    request.set_lang(code);
    HttpMgr::Post(Cmd::SwithLang, request);
    // Stored before the event goes out, because listeners that fetch texts again read the code
    // through CurLang(). The server's reply is not awaited.
    Preferences::SetString(CultureLangKey, code);
    Text::SetLanguage(code);
    OnLanguageChanged()(code);
}

Event<const std::string&>& LangCore::OnLanguageChanged() {
    return Engine::Get<Languages>().changed;
}

void LangCore::SetStandIn(int id, int standIn) {
    Engine::Get<Languages>().standIns[id] = standIn;
}

std::string LangCore::GetLanguage(int id) {
    const std::map<int, int>& standIns = Engine::Get<Languages>().standIns;
    // One step only: with 5 standing for 6 and 6 for 7, asking for 5 gives the text of 6. A lost
    // text is likewise reported under the replaced id.
    if (const auto standIn = standIns.find(id); standIn != standIns.end()) id = standIn->second;
    const LangConfig* row = CfgCore::Configs().TbLangConfig.GetOrDefault(id);
    return row ? GetConfigString(*row) : fmt::format("TEXT LOST:{}", id);
}

std::string LangCore::GetConfigString(const LangConfig& row) {
    const Column* column = ColumnOf(CurLang());
    // A stored code outside kColumns gives the fixed notice instead of a text.
    return column ? row.*column->text : "NO FIND LANGUAGE!";
}

const FontConfig* LangCore::GetInfo() {
    return Engine::Get<Languages>().fontInfo.get();
}

std::string Lang::Get(int id) {
    return LangCore::GetLanguage(id);
}

std::string NLang::Get(int id) {
    const AOTLangConfig& row = Engine::Get<NativeLanguage>().aotConfigs.TbAOTLangConfig.Get(id);
    // Reads the store directly: unlike CurLang(), this writes nothing, and "zh" serves until a
    // language is stored.
    const std::string code = Preferences::GetString(LangCore::CultureLangKey, "zh");
    // Two columns serve all codes: "tw" shares Ch with "zh", and "fr", for example, gets En.
    return code == "zh" || code == "tw" ? row.Ch : row.En;
}

}  // namespace nf
