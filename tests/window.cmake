# A real window on a virtual X display: xdotool clicks it, the event log shows what the
# click did, and closing the window ends the program cleanly.
pkg_check_modules(X11 IMPORTED_TARGET x11)
if(X11_FOUND)
  add_executable(xwin ${CMAKE_CURRENT_SOURCE_DIR}/window/xwin.cpp)
  target_link_libraries(xwin PRIVATE PkgConfig::X11 PkgConfig::CAIRO)
  add_test(NAME window_click
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/window/click.sh
            $<TARGET_FILE:pipkin> $<TARGET_FILE:xwin> ${CMAKE_CURRENT_BINARY_DIR}/window)
  set_tests_properties(window_click PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 90)
else()
  message(WARNING "libx11 not found: the real-window test is not built")
endif()

# Window tests started at once, from one checkout or several, each get a display of their own.
add_test(NAME window_displays_of_their_own
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/window/displays.sh ${CMAKE_CURRENT_BINARY_DIR}/displays)
set_tests_properties(window_displays_of_their_own PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60)
