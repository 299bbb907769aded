#include "frontend/ui/button_actions.h"

void ButtonAction(int32_t, int32_t, void*) {}

void button_clicked(int32_t user, int32_t code) { ButtonAction(user, code, nullptr); }
void checkbox_changed(int32_t user, bool value) { ButtonAction(user, value ? 1 : 0, nullptr); }
void scrollbox_changed(int32_t user, int32_t direction) { ButtonAction(user, direction, nullptr); }

void MenuOK(int32_t) {}
void MenuBack(int32_t) {}
void PrepareScreen(int32_t, int32_t, int32_t) {}
void ScreenChanged(int32_t) {}
void SaveFilterChanged(pinputbox_type) {}
void storage_all(int32_t) {}
