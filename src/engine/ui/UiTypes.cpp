/*
 * Hands the toolkit's component classes to Types::Register in four calls, grouped by kind: placing
 * and clipping, layout, drawing, and controls. A new component takes its header among the includes
 * as well as a place in one of the lists.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/Types.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Shading.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextEntry.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiParticles.h"

namespace nf {

void RegisterUiTypes() {
    Types::Register<UiRect, Canvas, CanvasGroup, ClipMask, SortOverride>();
    Types::Register<RowLayout, ColumnLayout, GridLayout, LayoutItem>();
    Types::Register<Image, Shading, Shades, Text, UiParticles, DropShadow, ColorGradient>();
    Types::Register<Button, Toggle, ToggleGroup, Slider, ScrollView, TextEntry, Joystick>();
}

}  // namespace nf
