/*
 * Names the framework's component types to the engine's type registry, in lists that run roughly
 * from services and popups to overlays, controls, images and screen fitting.
 */
#include "framework/FrameworkTypes.h"

#include "engine/core/Types.h"
#include "framework/Core.h"
#include "framework/FPSDisplay.h"
#include "framework/GameInit.h"
#include "framework/HttpMgr.h"
#include "framework/PathAgentPhysics.h"
#include "framework/ResSandbox.h"
#include "framework/ui/CommonTextPopup.h"
#include "framework/ui/FlyFont.h"
#include "framework/ui/ImageWidgets.h"
#include "framework/ui/LoadingUI.h"
#include "framework/ui/RedPoint.h"
#include "framework/ui/RewardPopups.h"
#include "framework/ui/ScreenFit.h"
#include "framework/ui/TextWidgets.h"
#include "framework/ui/TimeDownLab.h"
#include "framework/ui/TitleUI.h"
#include "framework/ui/TweenSequence.h"
#include "framework/ui/UI3DShow.h"
#include "framework/ui/UIBlackMask.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UILabel.h"
#include "framework/ui/UIWindowView.h"
#include "screens/character/ItemTipUI.h"

namespace nf {

// A type is registered by standing as a template argument, so a new framework component needs both
// its header above and a place in one of these lists.
void RegisterFrameworkTypes() {
    Types::Register<GameInit, HttpMgr, Core, ResSandbox, UI3DShow, PathAgentPhysics>();
    Types::Register<UIWindowView, UIPopupView, CommonTextPopup, CommonRewardPopup, RewardTextPopup, CommonItemShow>();
    Types::Register<UIBlackMask, LoadingUI, NativeLoadingUI, TitleUI, FlyFont, RespawnTip, ItemTip, ItemTipUI>();
    Types::Register<UIBtnBase, UIBackBtn, UILabel, SelectableUIItem, RedPoint, TimeDownLab, TweenSequence>();
    Types::Register<ExtendImage, TiledFillImage, UIMaskSliderDouble, EnableBinder, SpriteFont, TextSpacing>();
    // FPSDisplay is listed although it has no behaviour, since registration goes by type and not
    // by what the type does.
    Types::Register<CanvasFixTool, UIScreenFit, FPSDisplay>();
}

}  // namespace nf
