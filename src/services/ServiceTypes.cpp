/*
 * Adds the platform manager and the classes of the start, notice, settings, support and account
 * screens to the engine's type registry. ClickFont and DraggableSelectable have no header of their
 * own name here; they come in through the others.
 */
#include "services/ServiceTypes.h"

#include "engine/core/Types.h"
#include "services/platform/SDKMgr.h"
#include "services/screens/AccountPopups.h"
#include "services/screens/CtrlBtnsSettingUI.h"
#include "services/screens/NoticeUI.h"
#include "services/screens/PlayerInfoPopUp.h"
#include "services/screens/ServiceUI.h"
#include "services/screens/SettingItem.h"
#include "services/screens/SettingUI.h"
#include "services/screens/StartUI.h"
#include "services/screens/SuppotUI.h"

namespace nf {

void RegisterServiceTypes() {
    Types::Register<SDKMgr, StartUI, ServiceUI, ClickFont, NoticeUI>();
    Types::Register<SettingUI, SettingItem, SuppotUI, CtrlBtnsSettingUI, DraggableSelectable>();
    Types::Register<NickPopup, DelAccountPopup, LoginFeedbackPopup, PlayerInfoPopUp>();
}

}  // namespace nf
