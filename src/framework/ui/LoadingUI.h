// The screens that cover loading.
#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace nf {

class Image;
class Text;

/// A random picture and a random tip. The music fades out while it is open.
class LoadingUI : public Component {
public:
    void Describe(Fields& fields) override;
    void Validate() override;

    static void Open();
    /// Sends LoadingEnd.
    static void Close();
    static bool IsOpen();

private:
    Handle<Image> loadBg;
    Handle<Text> loadingText;

    std::string picturePath;
};

/// Shown from the first frame, before the tables are there.
class NativeLoadingUI : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnCreated() override;

    Handle<Text> loadingText;
};

}  // namespace nf
