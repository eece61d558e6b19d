// The GUI service: immediate-mode GUI, screen-space textures, retained UI.
#pragma once

#include "engine/gui/gui.h"
#include "engine/gui/gui_service.h"
#include "engine/gui/screen_texture.h"
#include "engine/gui/ui.h"
#include "engine/gui/ui_call.h"
