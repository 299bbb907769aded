#include "frontend/platform/services/frontend_hooks.h"

std::string lang_key_itself(const std::string& key) {
  report_missing_hook("LangStr");
  return key;
}

frontend_hooks_rec fe_hooks;

std::vector<std::string> frontend_hooks_at_default() {
  std::vector<std::string> names;
  auto check = [&](const char* name, auto now, auto start) {
    if (now == start) names.emplace_back(name);
  };
  const frontend_hooks_rec& h = fe_hooks;
  const frontend_hooks_rec d;
  check("DefaultSetup", h.DefaultSetup, d.DefaultSetup);
  check("VKE_LoadSetup", h.VKE_LoadSetup, d.VKE_LoadSetup);
  check("VKE_Loadlang", h.VKE_Loadlang, d.VKE_Loadlang);
  check("LoadInt", h.LoadInt, d.LoadInt);
  check("InitGraph", h.InitGraph, d.InitGraph);
  check("VKE_GetMaps", h.VKE_GetMaps, d.VKE_GetMaps);
  check("InitInt", h.InitInt, d.InitInt);
  check("resetgui_hook", h.resetgui_hook, d.resetgui_hook);
  check("savesetup_hook", h.savesetup_hook, d.savesetup_hook);
  check("freemaps_hook", h.freemaps_hook, d.freemaps_hook);
  check("clear_cell_tables", h.clear_cell_tables, d.clear_cell_tables);
  check("reset_map_choice", h.reset_map_choice, d.reset_map_choice);
  check("free_unit_graphics", h.free_unit_graphics, d.free_unit_graphics);
  check("free_gui", h.free_gui, d.free_gui);
  check("free_graphics", h.free_graphics, d.free_graphics);
  check("ScreenChanged", h.ScreenChanged, d.ScreenChanged);
  check("cycle_palette", h.cycle_palette, d.cycle_palette);
  check("invalidate_gui", h.invalidate_gui, d.invalidate_gui);
  check("DrawGameState", h.DrawGameState, d.DrawGameState);
  check("bind_unit_graphics", h.bind_unit_graphics, d.bind_unit_graphics);
  check("draw_units", h.draw_units, d.draw_units);
  check("DrawGameMnu", h.DrawGameMnu, d.DrawGameMnu);
  check("Draw_Framebase", h.Draw_Framebase, d.Draw_Framebase);
  check("DrawFramemnu", h.DrawFramemnu, d.DrawFramemnu);
  check("draw_gui", h.draw_gui, d.draw_gui);
  check("draw_etmnu", h.draw_etmnu, d.draw_etmnu);
  check("Draw_Framedyn", h.Draw_Framedyn, d.Draw_Framedyn);
  check("draw_loading_box", h.draw_loading_box, d.draw_loading_box);
  check("PrepareScreen", h.PrepareScreen, d.PrepareScreen);
  check("close_game_dialog", h.close_game_dialog, d.close_game_dialog);
  check("KeyUp", h.KeyUp, d.KeyUp);
  check("kv_keydown", h.kv_keydown, d.kv_keydown);
  check("MouseMove", h.MouseMove, d.MouseMove);
  check("MouseUp", h.MouseUp, d.MouseUp);
  check("MouseDown", h.MouseDown, d.MouseDown);
  check("MWheel", h.MWheel, d.MWheel);
  check("GuiText", h.GuiText, d.GuiText);
  check("DrawTextStyleCentered", h.DrawTextStyleCentered, d.DrawTextStyleCentered);
  check("DrawTextBoxStyle", h.DrawTextBoxStyle, d.DrawTextBoxStyle);
  check("cursor_sprite", h.cursor_sprite, d.cursor_sprite);
  check("frame_sprite", h.frame_sprite, d.frame_sprite);
  check("strip_frame", h.strip_frame, d.strip_frame);
  check("layout_box", h.layout_box, d.layout_box);
  check("LangStr", h.LangStr, d.LangStr);
  check("enable_map_buttons", h.enable_map_buttons, d.enable_map_buttons);
  check("fit_to_desktop", h.fit_to_desktop, d.fit_to_desktop);
  check("close_display", h.close_display, d.close_display);
  return names;
}
