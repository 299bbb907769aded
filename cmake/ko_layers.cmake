# The front end's rooms and what each may stand on, for the layer check
# (ko_layer_check.cmake) and its test.

# Each room: its folder (with its sub-folders), its library and the rooms it
# may include and link, bottom first. ui and view are siblings: neither
# includes the other.
set(rooms graphics services shared ui view display spine)
set(graphics_dir frontend/graphics)
set(graphics_lib ko_graphics)
set(graphics_may graphics)
set(services_dir frontend/platform/services)
set(services_lib ko_fe_services)
set(services_may graphics services)
set(shared_dir frontend/platform/shared)
set(shared_lib ko_fe_shared)
set(shared_may services graphics shared)
set(ui_dir frontend/ui)
set(ui_lib ko_ui)
set(ui_may graphics services shared ui)
set(view_dir frontend/view)
set(view_lib ko_view)
set(view_may graphics services shared view)
set(display_dir frontend/platform/display)
set(display_lib ko_fe_display)
set(display_may graphics services display)
set(spine_dir frontend/platform/spine)
set(spine_lib ko_fe_spine)
set(spine_may graphics services shared ui view display spine)
# The core's folders ui and view never include: what they show of the rules
# and the saves comes through the shared room.
set(ui_never core/rules core/persist)
set(view_never core/rules core/persist)
# The product's folders, and the one that alone includes SDL.
set(product_dirs frontend foundation core platform app)
set(sdl_dir ${display_dir})
# The test binaries of each room link as its library may: a painter's or a
# widget's test never links the spine or the display.
set(graphics_tests test_frontend_graphics)
set(display_tests test_frontend_platform)
set(ui_tests test_frontend_ui)
set(view_tests test_frontend_view)
set(spine_tests test_frontend_platform_spine)
