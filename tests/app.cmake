# The executable's own code (options, scenario scripts) is unit-tested with the rest.
target_link_libraries(unit_tests PRIVATE pipkin_app)
