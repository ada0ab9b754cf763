#pragma once
// The UI toolkit: canvases scaled from a 1080 x 1920 reference screen, rect transforms with anchors, images,
// texts, buttons and sliders, and the UISystem that routes the pointer to them. UI objects are ordinary scene
// objects under an object with a Canvas; menus are shown and hidden with SetActive.
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_system.h"
