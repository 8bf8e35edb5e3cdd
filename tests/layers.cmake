# The layers hold: a file of a layer that includes a header of a layer above it does not
# compile, and the same file including a header of a layer below does. Each case is a
# one-line source built (outside the ordinary build) against the layer's libraries.
#   layer | header | compiles
set(LAYER_CASES
  "platform_display|platform/render/Painter.h|NO"
  "platform_display|platform/events/Event.h|YES"
  "platform_text|platform/render/Renderer.h|NO"
  "platform_render|platform/text/TextField.h|YES"
  "platform_time|platform/tween/TweenLite.h|NO"
  "platform_tween|platform/time/RunLoop.h|YES"
  "platform_storage|platform/net/Loader.h|NO"
  "platform_system|platform/net/URLRequest.h|NO"
  "audio|shell/Main.h|NO"
  "activities|shell/Main.h|NO"
  "services|activities/ActivityScreen.h|NO"
  "activities|audio/Sounds.h|YES"
  # What each layer was once linked to without using it stays out of sight.
  "services|audio/Sounds.h|NO"
  "services|lang/Language.h|NO"
  "services|device/Device.h|NO"
  "services|assets/classes/ShellSymbols.h|NO"
  "assets_classes|audio/Sounds.h|NO"
  "assets_classes|lang/Language.h|NO"
  "assets_classes|device/Device.h|NO"
  "activities|device/Device.h|NO"
  "device|platform/system/Log.h|NO"
  "shell|device/Device.h|YES")
set(n 0)
foreach(c ${LAYER_CASES})
  string(REPLACE "|" ";" c "${c}")
  list(GET c 0 layer)
  list(GET c 1 header)
  list(GET c 2 compiles)
  math(EXPR n "${n} + 1")
  set(src ${CMAKE_CURRENT_BINARY_DIR}/layer_probes/probe_${n}.cpp)
  file(CONFIGURE OUTPUT ${src} CONTENT "#include \"${header}\"\n")
  add_library(layer_probe_${n} OBJECT EXCLUDE_FROM_ALL ${src})
  target_link_libraries(layer_probe_${n} PRIVATE ${layer})
  # The probe must not see the root, as the tests do.
  set_target_properties(layer_probe_${n} PROPERTIES INCLUDE_DIRECTORIES "")
  add_test(NAME "layers.${layer}_includes_${header}"
    COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target layer_probe_${n})
  set_tests_properties("layers.${layer}_includes_${header}" PROPERTIES RESOURCE_LOCK layer_probes)
  if(compiles STREQUAL "NO")
    set_tests_properties("layers.${layer}_includes_${header}" PROPERTIES WILL_FAIL TRUE)
  endif()
endforeach()
