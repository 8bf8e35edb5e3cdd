# The contact sheet: every symbol of the asset library drawn on one picture, written to
# the build directory on every test run for a person to look at.
add_executable(contact_sheet ${CMAKE_CURRENT_SOURCE_DIR}/assets/contact_sheet.cpp)
target_link_libraries(contact_sheet PRIVATE game platform)
add_test(NAME contact_sheet
         COMMAND contact_sheet ${CMAKE_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/contact-sheet.png)
