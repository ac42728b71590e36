#pragma once
// Names of the built-in sprites (eng::Sprites::Get(name)). All are drawn by
// sprite_art.cpp at 200 pixels per unit, so on the 1500 x 750 reference
// canvas they are sharp up to twice the reference resolution. Sizes below are
// native sizes in canvas units; 9-sliced ones stretch with Image.type Sliced.
//
// Plain shapes, white so Image.color tints them:
//   "white" (2x2), "circle" (64), "rounded_rect" (48, 9-slice), "glow" (64),
//   "shadow_soft" (64), "bg_sky" (32x128 vertical gradient, blue)
// Panels (9-slice, soft shadow baked in):
//   "panel" (white, tintable), "panel_white", "panel_dark", "panel_inner",
//   "panel_outline", "ribbon" (red title banner), "tab_on", "tab_off",
//   "input_field"
// Pill buttons (9-slice, 128 x 80, 3D lip and gloss):
//   "button_green", "button_blue", "button_orange", "button_red",
//   "button_yellow", "button_purple", "button_grey", "button_white"
// Rounded square buttons (9-slice, 80 x 80): "button_square_<colour>" for
//   the same colours
// Round icon backgrounds (80 x 80): "circle_<colour>" for the same colours
//   plus "circle_dark"
// Bars and controls: "progress_bg", "progress_fill" (white), "slider_handle",
//   "checkbox_bg", "checkmark", "toggle_on", "toggle_off", "badge"
// Icons (64 x 64). Coloured: "icon_coin", "icon_gem", "icon_cash",
//   "icon_energy", "icon_key", "icon_star", "icon_star_empty", "icon_lock",
//   "icon_trophy", "icon_gift", "icon_car", "icon_wrench", "icon_cap",
//   "icon_paw", "icon_wheel", "icon_heart"
//   White glyphs with a soft shadow (for coloured buttons): "icon_settings",
//   "icon_home", "icon_back", "icon_close", "icon_play", "icon_pause",
//   "icon_sound_on", "icon_sound_off", "icon_music", "icon_cart",
//   "icon_plus", "icon_minus", "icon_check", "icon_arrow_right",
//   "icon_arrow_left", "icon_arrow_up", "icon_arrow_down", "icon_follow_friends",
//   "icon_follow_video", "icon_follow_photo"
#include <string>
#include <vector>

namespace eng {

// Every built-in name above, in atlas order.
const std::vector<std::string>& BuiltinSpriteNames();

} // namespace eng
