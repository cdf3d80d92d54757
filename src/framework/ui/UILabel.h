// Keeps the Text on its object in the player's language.
#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace nf {

class UILabel : public Component {
public:
    void Describe(Fields& fields) override;
    void Validate() override;

    int LangId() const { return langId; }
    /// Shows that text from now on. With 0, the text is left to whoever sets it.
    void SetLangId(int id);

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLanguageChanged(const std::string& code);

    bool useConfig = true;
    /// Keeps its own font in every language.
    bool isTitle = false;
    int langId = 0;

    std::string langCache;  ///< The language that it shows.
};

}  // namespace nf
