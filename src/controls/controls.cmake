# The pure pieces of the controls (no toolkit), testable without a screen.
add_library(tessaly_controls_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/picture_validator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frequency_math.cpp)
target_include_directories(tessaly_controls_core PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(tessaly_controls_core PUBLIC tessaly_data tessaly_image)
tessaly_options(tessaly_controls_core)

# The program's own input and selection controls.
add_library(tessaly_controls STATIC
  ${CMAKE_CURRENT_LIST_DIR}/control_support.cpp
  ${CMAKE_CURRENT_LIST_DIR}/command_target.cpp
  ${CMAKE_CURRENT_LIST_DIR}/record_fields.cpp
  ${CMAKE_CURRENT_LIST_DIR}/input_line.cpp
  ${CMAKE_CURRENT_LIST_DIR}/key_input_line.cpp
  ${CMAKE_CURRENT_LIST_DIR}/num_input_line.cpp
  ${CMAKE_CURRENT_LIST_DIR}/float_input_line.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frequency_input_line.cpp
  ${CMAKE_CURRENT_LIST_DIR}/format_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/marker_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/select_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/select_tone_code.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dcs_select_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/updown_num.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cluster.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clamor_check_boxes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clamor_radio_buttons.cpp)
target_include_directories(tessaly_controls PUBLIC ${CMAKE_CURRENT_LIST_DIR})
# The message texts are shared with the application (header only).
target_include_directories(tessaly_controls PRIVATE ${PROJECT_SOURCE_DIR}/src/app)
target_link_libraries(tessaly_controls PUBLIC tessaly_ui tessaly_controls_core tessaly_data)
tessaly_options(tessaly_controls)
